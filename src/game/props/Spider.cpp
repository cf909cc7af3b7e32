/*
 * Plays a three-part motion as one coroutine that starts on enabling and gives up control once per
 * frame. All movement is in the parent's local space, and each part begins at the position the one
 * before it left. Randomness comes from the world's generator, drawn once for the tremble and once
 * for the run direction.
 */
#include "game/props/Spider.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace Client::Fxs::Spiders {

void Spider::OnEnable() { StartRoutine(Animation()); }

Engine::Routine Spider::Animation() {
    Engine::Transform& self = transform();
    // A reference rather than a copy, because the routine lives across many frames and needs the
    // current frame's value after each wait.
    const float& deltaTime = world().time().deltaTime;
    float time;
    glm::vec3 startPosition;
    float randomOffset;
    glm::vec3 direction;

    // Spiders under one parent start together; the group at sibling index 2 waits 2 * 0.08 = 0.16
    // seconds. The spider must have a parent.
    co_await Engine::Seconds{sceneObject().parent()->siblingIndex() * GroupDelay};

    // Fall towards the group's origin; the last sample lands just past 1.
    time = 0;
    startPosition = self.localPosition();
    while (time <= 1) {
        time += deltaTime / FallSeconds;
        // The clamp keeps the spider between its start and the origin even where the curve leaves
        // 0 to 1.
        self.localPosition(glm::mix(startPosition, glm::vec3(0), Engine::Math::Clamp01(_fallCurve.Evaluate(time))));
        co_await Engine::NextFrame{};
    }

    // Tremble for a second on noise that repeats three times a second.
    randomOffset = world().random().Range(-0.1f, 0.1f);
    time = 0;
    startPosition = self.localPosition();
    while (time < 1) {
        time += deltaTime;
        // The fraction restarts at each third of a second: time 0.5 gives 1.5, which becomes 0.5.
        const float s = std::fmod(time * 3, 1.0f);
        const glm::vec3 noise(Engine::Random::PerlinNoise(randomOffset + 0.5f, s) - 0.5f,
                              Engine::Random::PerlinNoise(randomOffset + 0.25f, s) - 0.5f,
                              Engine::Random::PerlinNoise(randomOffset + 0.75f, s) - 0.5f);
        // Offset from the fixed start position, so the shakes do not add up to a drift.
        self.localPosition(startPosition + 0.3f * noise);
        co_await Engine::NextFrame{};
    }

    // Run off for two seconds, outward and 40 degrees down in the parent's space.
    const float theta = 360.0f * world().random().Value() * Engine::Math::Deg2Rad;
    const float pitch = 40.0f * Engine::Math::Deg2Rad;
    // The vector has length 1 for any theta, so RunSpeed is the true speed: 2.5 units a second for
    // two seconds covers about 5 units.
    direction = {std::sin(theta) * std::cos(pitch), -std::sin(pitch), std::cos(theta) * std::cos(pitch)};
    time = 0;
    do {
        self.localPosition(self.localPosition() + direction * deltaTime * RunSpeed);
        self.localRotation(Engine::Math::RotateTowards(
            self.localRotation(), Engine::Math::LookRotation(direction, Engine::Math::Up), deltaTime * 360));
        time += deltaTime;
        co_await Engine::NextFrame{};
    } while (time < 2);
}

void Spider::Fields(Engine::FieldVisitor& v) { v("_fallCurve", _fallCurve); }

}  // namespace Client::Fxs::Spiders
