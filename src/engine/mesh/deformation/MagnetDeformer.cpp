/*
 * Pulls nearby vertices towards the object's position, using settings frozen by CaptureSettings so
 * that Deform gives the same result however often a frame poses the mesh.
 */
#include "engine/mesh/deformation/MagnetDeformer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace Engine {

bool MagnetDeformer::CaptureSettings() {
    Settings now{transform().position(), _strength, _falloff, _radius};
    if (now == _taken) return false;
    _taken = now;
    return true;
}

void MagnetDeformer::Deform(std::span<glm::vec3> worldVertices) const {
    const Settings& s = _taken;
    // Written as negated comparisons so that NaN is rejected too, and the division below never
    // sees a zero radius.
    if (!(s.strength > 0) || !(s.radius > 0)) return;
    const float reach = s.radius * s.radius, pull = 2 * s.strength, inverseRadius = 1 / s.radius;
    // The usual exponents without pow, which would cost more than all the rest.
    const bool linear = s.falloff == 1, root = s.falloff == 0.5f;
    for (glm::vec3& p : worldVertices) {
        const glm::vec3 towards = s.centre - p;
        const float squared = glm::dot(towards, towards);
        if (squared >= reach) continue;
        const float nearness = 1 - std::sqrt(squared) * inverseRadius;
        const float influence = linear ? nearness
                                : root ? std::sqrt(nearness)
                                       : std::pow(nearness, std::max(s.falloff, 0.0f));
        // With strength 0.5, falloff 0.5 and radius 2.5, a vertex 1.5 away has nearness 0.4 and
        // influence about 0.63, so it moves some 0.95 inwards.
        p += towards * std::min(1.0f, pull * influence);
    }
}

void MagnetDeformer::Fields(FieldVisitor& v) {
    v("_strength", _strength);
    v("_falloff", _falloff);
    v("_radius", _radius);
}

}  // namespace Engine
