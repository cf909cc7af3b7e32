#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace Engine {

class Project;

// The physics section of the project ("physics" in content/project.json):
//
//   "physics": {
//     "gravity": [0, -9.81, 0],            world gravity; default (0, -9.81, 0)
//     "ignore": [["Enemy", "Enemy"], ...], pairs of layer names that never collide; default none
//     "queriesHitTriggers": true            whether ray casts, line casts and sphere overlaps
//   }                                       report trigger colliders; default true
//
// Every member may be left out. Layer names are the project's own; an unknown
// name or a malformed member is a content error naming the member. The
// collision matrix only decides which bodies touch; queries take their own mask.
struct PhysicsSettings {
    glm::vec3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    // Bit j of entry i: layer i collides with layer j (kept symmetric).
    std::array<uint32_t, 32> collisionMasks;

    PhysicsSettings() { collisionMasks.fill(~0u); }
    bool LayersCollide(int a, int b) const { return (collisionMasks[a] >> b) & 1u; }
    void IgnoreLayerCollision(int a, int b);

    // Reads the project's section; throws ContentError.
    static PhysicsSettings Read(const Project& project);
};

}  // namespace Engine
