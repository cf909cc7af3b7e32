#include "game/props/Box.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/audio/mixer/SoundEmitter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/props/FragileMethods.h"

namespace Client::Props {

namespace {
// Time the mixer may still read a finished clip's last samples.
constexpr float SoundTail = 0.25f;
}

void Box::TakeDamage(int, const std::string& method) {
    if (!IsFragileMethod(method) || !_isAlive) return;
    _isAlive = false;
    CreateCoins();
    PlayBreakSound();
    world().Destroy(&sceneObject());
}

void Box::CreateCoins() {
    if (!_physicCoinTemplate) return;
    const glm::vec3 at = transform().position();
    Engine::Random& random = world().random();
    for (int i = 0; i < _physicCoinsCount; ++i) {
        PhysicCoin* coin = world().Instantiate(*_physicCoinTemplate, at, glm::quat(1, 0, 0, 0));
        const float theta = glm::two_pi<float>() * random.Value();
        const float speed = random.Range(MinSpeed, MaxSpeed);
        coin->velocity(speed * glm::vec3(0.5f * std::sin(theta), 0.9f, 0.5f * std::cos(theta)));
    }
}

void Box::PlayBreakSound() {
    auto* sound = GetComponentInChildren<Engine::SoundEmitter>();
    if (!sound || &sound->sceneObject() == &sceneObject()) return;
    const Engine::SoundClip& clip = sound->clip();
    sound->transform().SetParent(nullptr);
    sound->Play();
    world().Destroy(&sound->sceneObject(),
                    static_cast<float>(clip.samples.size()) / static_cast<float>(clip.sampleRate) + SoundTail);
}

}  // namespace Client::Props
