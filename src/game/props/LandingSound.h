#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {
class Rigidbody;
class SoundEmitter;
}  // namespace Engine

namespace Client::Props {

// Sounds the emitter on its object whenever its body lands or bounces: its
// upward speed grows by more than `_minBounce` units per second within a frame,
// which gravity alone never does.
class LandingSound : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override { v("_minBounce", _minBounce); }
    void Awake() override;
    void OnEnable() override { _primed = false; }
    void Update() override;

private:
    float _minBounce = 1;
    Engine::Rigidbody* _body = nullptr;
    Engine::SoundEmitter* _sound = nullptr;
    float _lastRise = 0;
    bool _primed = false;  // the first frame only notes the speed it was thrown with
};

}  // namespace Client::Props
