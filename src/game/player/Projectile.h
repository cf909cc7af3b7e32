#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace Client::Services {
class FxService;
}

namespace Client::Weapons {

// The flying body of a projectile element, copied from a template by a gun.
// It moves by its own ballistics every frame (the simulated position is the
// truth, not the transform) and line-casts the path covered since the last
// test whenever more than HitTestInterval seconds of flight have gathered.
// It ends at its first hit, beyond MaxDistance from the world origin, or
// Lifetime seconds after it was enabled. Besides the named effect of the
// effect service, a projectile may carry its own impact flash: a child that
// is left behind at the hit, played, and removed ImpactFxLifetime later.
class Projectile : public Engine::Component {
public:
    static constexpr float HitTestInterval = 0.05f;
    static constexpr float MaxDistance = 4000.0f;
    static constexpr float Lifetime = 10.0f;
    // How far off the hit surface the impact effect plays.
    static constexpr float ImpactLift = 0.1f;
    static constexpr float ImpactFxLifetime = 2.0f;

    void velocity(const glm::vec3& value) { _velocity = value; }
    // Replaces the velocity by a ballistic one that lands on `point` after
    // distance × 0.05 × speedMultiplier seconds.
    void SetVelocityToPoint(const glm::vec3& point, float speedMultiplier);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    // False when the projectile strayed too far and was destroyed.
    bool Move(float dt);
    void CollisionUpdate(float dt);
    void DetectCollision();
    void PlayOwnImpact(const glm::vec3& position);

    glm::vec3 _gravity{0, -5, 0};
    bool _needRotationUpdate = false;
    Engine::LayerMask _layerMask;
    std::string _impactFxName;
    std::string _damageMethod;
    Engine::Ref<Engine::ParticleSystem> _impactFx;
    Engine::Ref<Services::FxService> _fxService;
    glm::vec3 _velocity{0};
    glm::vec3 _position{0};
    float _collisionTime = 0;
    glm::vec3 _collisionLastPoint{0};
};

}  // namespace Client::Weapons
