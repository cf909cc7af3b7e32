#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/common/IEnemyTarget.h"
#include "game/enemies/Health.h"

namespace Engine {
class Animator;
}

namespace Client {
class SharedData;
}

namespace Client::Stages {
class Stage;
class StagesParent;
}  // namespace Client::Stages

namespace Client::Characters::Hostages {

// A character the enemies go for before the player: it cowers on its stage
// (listed as a victim there), cheers once the stage has no enemy left, and
// its death fails the level. Only enemies hurt it, never the player's elements.
class Hostage : public Engine::Component, public Client::IEnemyTarget {
public:
    enum class State : int32_t { None = 0, Fear = 1, Die = 2, Happy = 3 };
    static constexpr float Radius = 0.8f;
    static constexpr float CrossFade = 0.25f;
    static constexpr float DieCrossFade = 0.4f;
    static constexpr float HappyLookSeconds = 2.0f;
    static constexpr int HappyLookPriority = 11;

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    State state() const { return _state; }
    Stages::Stage* stage() const { return _stage; }
    const Health& health() const { return _health; }

    // IEnemyTarget: strikes count only while afraid.
    void TakeDamage(int amount) override;
    bool isAlive() const override { return !_health.isZero(); }
    Engine::Transform& transform() const override { return Component::transform(); }
    float radius() const override { return Radius; }

private:
    void SetState(State state);
    void Fear_Enter();
    void Fear_Exit();
    void Happy_Enter();
    void Die_Enter();

    Engine::Ref<Engine::Animator> _animator;
    Health _health{3};
    Stages::StagesParent* _stagesParent = nullptr;  // lives as long as the scene
    Engine::Ref<Stages::Stage> _stage;
    Client::SharedData* _sharedData = nullptr;  // lives as long as the scene
    State _state = State::None;
};

}  // namespace Client::Characters::Hostages
