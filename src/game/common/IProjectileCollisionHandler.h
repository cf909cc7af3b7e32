#pragma once
#include <string>

namespace Client::Weapons {

// What elements can hurt: enemies, thrown boxes, barrels and boxes. Hits
// arrive from projectiles and remote guns with a damage of 1 and the
// element's damage method name ("fireball", "lightning", ...); the receiver
// decides what a hit does.
class IProjectileCollisionHandler {
public:
    virtual ~IProjectileCollisionHandler() = default;
    // A hit of `damage` points by the element named `method`.
    virtual void TakeDamage(int damage, const std::string& method) = 0;
    // Whether a hit by that element would have an effect (remote guns ask first).
    virtual bool CanTakeDamage(const std::string& method) = 0;
};

}  // namespace Client::Weapons
