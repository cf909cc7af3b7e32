/*
 * Breaks the box on its first fragile hit, spilling coins from its position before the sound plays
 * and the object is destroyed. Without a coin template it still breaks, but spills nothing.
 */
#include "game/props/Box.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/audio/mixer/SoundEmitter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/props/FragileMethods.h"

namespace Client::Props {

void Box::TakeDamage(int, const std::string& method) {
    if (!IsFragileMethod(method) || !_isAlive) return;
    _isAlive = false;
    CreateCoins();
    if (auto* sound = GetComponent<Engine::SoundEmitter>()) sound->Play();
    world().Destroy(&sceneObject());
}

void Box::CreateCoins() {
    if (!_physicCoinTemplate) return;
    const glm::vec3 at = transform().position();
    Engine::Random& random = world().random();
    for (int i = 0; i < _physicCoinsCount; ++i) {
        PhysicCoin* coin = world().Instantiate(*_physicCoinTemplate, at, glm::quat(1, 0, 0, 0));
        // The angle picks a direction on the horizontal circle: angle 0 at speed 2 gives (0, 1.8,
        // 1), so the upward part outweighs the sideways one.
        const float theta = glm::two_pi<float>() * random.Value();
        const float speed = random.Range(MinSpeed, MaxSpeed);
        coin->velocity(speed * glm::vec3(0.5f * std::sin(theta), 0.9f, 0.5f * std::cos(theta)));
    }
}

}  // namespace Client::Props
