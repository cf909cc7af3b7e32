#pragma once

namespace Engine {
class Transform;
}

namespace Client {

// What an enemy's AI can attack: the player and hostages.
class IEnemyTarget {
public:
    virtual ~IEnemyTarget() = default;

    // The target loses hit points.
    virtual void TakeDamage(int amount) = 0;
    virtual bool isAlive() const = 0;
    // Where the target stands.
    virtual Engine::Transform& transform() const = 0;
    // The reach at which an attacker stops walking and strikes.
    virtual float radius() const = 0;
};

}  // namespace Client
