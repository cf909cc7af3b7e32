#pragma once
#include <glm/vec3.hpp>

namespace Client {

// What a blast can move or hurt: enemies, barrels and boxes in reach of an
// explosion; the receiver decides what the blast does to it.
class IExplosionHandle {
public:
    virtual ~IExplosionHandle() = default;
    // A blast centred at `position` (world space) that reaches `radius` metres.
    virtual void OnExplosion(glm::vec3 position, float radius) = 0;
};

}  // namespace Client
