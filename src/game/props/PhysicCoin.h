#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace Client::Ui {
class CoinPartilces;
}

namespace Client::Props {

// A gold coin that bounces about the level; half a second after its body
// comes to rest it turns into one flying coin (kind 1) worth `_reward`, which
// credits the wallet when it arrives. A coin that never rests is never taken.
class PhysicCoin : public Engine::Component {
public:
    static constexpr float CollectDelay = 0.5f;
    static constexpr int FlightKind = 1;

    void Fields(Engine::FieldVisitor& v) override {
        v("_body", _body);
        v("_reward", _reward);
    }
    void Awake() override;
    void OnEnable() override { _isActive = true; }
    void Update() override;

    glm::vec3 velocity() const { return _body ? _body->velocity() : glm::vec3(0); }
    void velocity(const glm::vec3& value);
    int reward() const { return _reward; }

private:
    // Sends the coin's value flying to the wallet and removes the coin.
    void Destroy();

    Engine::Ref<Engine::Rigidbody> _body;
    int _reward = 10;
    Client::Ui::CoinPartilces* _coinPartilces = nullptr;
    bool _isActive = true;
};

}  // namespace Client::Props
