#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/render/Camera.h"
#include "game/ui/CallbackList.h"

namespace Client::Ui {

// Coins flying as interface sprites from where they were earned to a
// target point on the screen. The coin layer is this component's object: it
// sits at the world origin with identity rotation and unit scale, so that
// its children's local x and y are world x and y in the plane the
// interface camera sees. All coins move in one pass after the frame's
// updates; the values that arrived in a frame are reported once.
class CoinPartilces : public Engine::Component {
public:
    // Where a burst's start position is given.
    enum class Space {
        CameraCanvas = 0,  // already in the coin layer's plane (z ignored)
        World = 1,         // a point of the 3D level, seen by the main camera
    };

    // One coin in flight.
    struct Coin {
        glm::vec2 targetPosition{0};
        Engine::Ref<Engine::Transform> transform;
        int amount = 0;
        float time = 0;  // starts at or below 0; the coin arrives at 1
        glm::vec2 startPosition{0};
        int id = 0;      // flight kind: index into the template and target tables
    };

    // Seconds between the departures of a burst's coins.
    static constexpr float Stagger = 0.025f;
    // Radius of the disc around the start point that coins leave from.
    static constexpr float StartRadius = 0.5f;
    static constexpr size_t InitialCapacity = 64;
    // Orientation given to every new coin.
    static const glm::quat rotationIdentity;

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override { CoinsUpdate(); }

    // Launches `countCoins` coins (at least one) sharing `amount`; the first
    // carries the remainder of the split.
    void Play(Space space, glm::vec3 position, int amount, int countCoins, int id);

    // Called with the value that arrived in a frame, when it is above 0.
    CallbackList<int> onCoinsAdd;

    const std::vector<Coin>& coinsMove() const { return _coinsMove; }

private:
    void CoinsUpdate();
    // Advances one coin; true when it has arrived.
    bool CoinsMoveUpdate(Coin& coin, float dt);
    glm::vec2 StartPoint(Space space, const glm::vec3& position) const;

    std::vector<Engine::Ref<Engine::SceneObject>> _templates;
    std::vector<Engine::Ref<Engine::Transform>> _targetPositions;
    Engine::Curve _moveCurve;
    Engine::Ref<Engine::Camera> _uiCamera;
    Engine::Ref<Engine::Camera> _mainCamera;
    std::vector<Coin> _coinsMove;
};

}  // namespace Client::Ui
