/*
 * Detects impacts by comparing the body's vertical speed between frames.
 */
#include "game/props/LandingSound.h"

#include "engine/audio/mixer/SoundEmitter.h"
#include "engine/physics/Rigidbody.h"

namespace Client::Props {

void LandingSound::Awake() {
    _body = GetComponent<Engine::Rigidbody>();
    _sound = GetComponent<Engine::SoundEmitter>();
}

void LandingSound::Update() {
    if (!_body) return;
    const float rise = _body->velocity().y;
    // Falling at -4 and then rising at 2 is a change of 6, above the default 1.
    if (_primed && _sound && rise - _lastRise > _minBounce) _sound->Play();
    _lastRise = rise;
    _primed = true;
}

}  // namespace Client::Props
