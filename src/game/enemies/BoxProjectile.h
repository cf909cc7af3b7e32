#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/common/IProjectileCollisionHandler.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Client {
class IEnemyTarget;
}

namespace Client::Enemies {

// The boss's thrown crate: flies under its own gravity, falls apart into
// its child pieces at the first hit, and is gone 15 s after it was thrown.
// A flying crate that comes within its victim's reach hurts it by one point
// and falls apart; shooting it down first is the defence. One that misses
// falls apart where it lands (touches a collider of the land mask).
class BoxProjectile : public Engine::Component, public Client::Weapons::IProjectileCollisionHandler {
public:
    static constexpr float FlightSeconds = 4.0f;
    static constexpr float LifeSeconds = 15.0f;
    static constexpr int HitDamage = 1;

    void Fields(Engine::FieldVisitor& v) override;
    void OnEnable() override;
    void FixedUpdate() override;

    // Sets the velocity that carries the crate through `point` FlightSeconds later.
    void SetVelocityWithPoint(const glm::vec3& point);
    // Who the crate is thrown at (may be none).
    void victim(IEnemyTarget* target) { _victim = target; }
    bool isAlive() const { return _isAlive; }
    // Where the flying crate is and how fast it goes (zero once it fell apart).
    glm::vec3 position() const;
    glm::vec3 velocity() const;

    void TakeDamage(int damage, const std::string& method) override;
    bool CanTakeDamage(const std::string&) override { return true; }

private:
    void Kill();
    bool ReachedVictim() const;
    bool Landed();

    glm::vec3 _gravity{0, -10, 0};
    Engine::Ref<Engine::Rigidbody> _body;
    Engine::LayerMask _landMask;  // none: it never lands by itself
    float _landRadius = 0.5f;     // from its centre: a little more than half its size
    std::vector<Engine::Collider*> _touching;  // reused by each landing test
    bool _isAlive = false;
    IEnemyTarget* _victim = nullptr;  // the player, living as long as the scene
};

}  // namespace Client::Enemies
