#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/Behaviour.h"

namespace Client::Players {

// Turns the player's body about the vertical axis and tilts its camera (a
// descendant of the body) towards a world point or along a world direction.
// Each run closes the fraction frame time × `_rotateSpeed` of the remaining
// angle, so the turn is an exponential approach; the owner runs it after
// every frame's updates.
class LookAtBehaviour : public Quarn::Behaviour {
public:
    enum class Method : int32_t { Point = 0, Dicretion = 1 };

    void Fields(Engine::FieldVisitor& v) override;

    // Face a world point.
    void point(const glm::vec3& value);
    // Face along a world direction; only its horizontal part counts.
    void direction(const glm::vec3& value);
    Method method() const { return _method; }
    void method(Method value) { _method = value; }

protected:
    // The goals start as the current rotations.
    void Enter() override;
    void Update() override;

private:
    void UpdateGoals();

    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::Transform> _cameraTransform;
    float _rotateSpeed = 1;
    Method _method = Method::Point;
    glm::vec3 _vector{0};
    glm::quat _transformGoalRotation{1, 0, 0, 0};  // world rotation of the body
    glm::quat _cameraGoalRotation{1, 0, 0, 0};     // local rotation of the camera
};

}  // namespace Client::Players
