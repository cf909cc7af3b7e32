/*
 * Turns a stored point or direction into a smooth turn of body and camera. The setters only record
 * the vector and how to read it. Each Update derives both goal rotations from the body's present
 * position and then moves the actual rotations part of the way there. The vector stays in force
 * until the next setter call, so a moving body keeps facing a fixed point.
 */
#include "game/player/LookAtBehaviour.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace Client::Players {

void LookAtBehaviour::Fields(Engine::FieldVisitor& v) {
    v("_transform", _transform);
    v("_cameraTransform", _cameraTransform);
    v("_rotateSpeed", _rotateSpeed);
}

void LookAtBehaviour::point(const glm::vec3& value) {
    _vector = value;
    _method = Method::Point;
}

void LookAtBehaviour::direction(const glm::vec3& value) {
    _vector = value;
    _method = Method::Dicretion;
}

void LookAtBehaviour::Enter() {
    _transformGoalRotation = _transform->rotation();
    _cameraGoalRotation = _cameraTransform->localRotation();
}

void LookAtBehaviour::Update() {
    UpdateGoals();
    // Slerp clamps the fraction, so a long frame lands on the goals.
    const float fraction = _transform->sceneObject().world().time().deltaTime * _rotateSpeed;
    // With speed 5 and a frame of 0.02 s the fraction is 0.1, so 90 degrees left to turn becomes
    // 81, then 72.9.
    _transform->rotation(Engine::Math::Slerp(_transform->rotation(), _transformGoalRotation, fraction));
    _cameraTransform->localRotation(Engine::Math::Slerp(_cameraTransform->localRotation(), _cameraGoalRotation, fraction));
}

void LookAtBehaviour::UpdateGoals() {
    switch (_method) {
        case Method::Point: {
            const glm::vec3 body = _transform->position();
            // The height difference is dropped so that the body turns only about the vertical axis
            // and never leans.
            _transformGoalRotation = Engine::Math::LookRotation({_vector.x - body.x, 0, _vector.z - body.z});
            // The tilt is taken in the body's space, where the camera only pitches.
            const glm::vec3 target = _transform->InverseTransformPoint(_vector);
            const glm::vec3 camera = _transform->InverseTransformPoint(_cameraTransform->position());
            // The sideways part is left out because the body's own turn covers it. A target 3
            // above and 4 ahead of the camera gives a tilt of about 37 degrees.
            _cameraGoalRotation = Engine::Math::LookRotation({0, target.y - camera.y, target.z - camera.z});
            break;
        }
        case Method::Dicretion:
            _transformGoalRotation = Engine::Math::LookRotation({_vector.x, 0, _vector.z});
            // The identity, as glm takes w first: the camera levels out and looks straight along
            // the body.
            _cameraGoalRotation = glm::quat(1, 0, 0, 0);
            break;
    }
}

}  // namespace Client::Players
