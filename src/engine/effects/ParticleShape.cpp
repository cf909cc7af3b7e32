/*
 * Picks the start position and direction of one new particle, with a separate rule for each shape
 * type. Spheres, circles and partly filled cones take their distance from the centre from
 * DrawRadius. Mesh samples are flagged as world-space so the caller can convert them; the other
 * results are local. A mesh shape without a usable surface shares the fallback after the switch.
 */
#include "engine/effects/ParticleShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/effects/MeshSurfaceSampler.h"

namespace Engine {

float ParticleShape::DrawRadius(Random& random, int power) const {
    // Draws evenly in radius^power, then takes the root, so samples do not crowd the centre. With
    // thickness 0.5 and power 2, inner is 0.25, share runs from 0.25 to 1 and the result from half
    // the radius to the full one.
    const float inner = std::pow(1 - std::clamp(radiusThickness, 0.0f, 1.0f), float(power));
    const float share = inner + (1 - inner) * random.Value();
    return radius * (power == 3 ? std::cbrt(share) : std::sqrt(share));
}

ParticleShape::Spawn ParticleShape::Sample(Random& random, const MeshSurfaceSampler* surface, int serial) const {
    switch (type) {
        case ParticleShapeType::Sphere: {
            glm::vec3 direction = random.OnUnitSphere();
            return {direction * DrawRadius(random, 3), direction, false};
        }
        case ParticleShapeType::Cone: {
            // Particles at the rim lean out by the full angle, those at the centre go straight.
            glm::vec2 disc = random.InsideUnitCircle();
            if (radiusThickness < 1) {
                const float turn = random.Range(0.0f, 2 * Math::Pi);
                // Divided by the radius to stay a unit-disc point; the clamp covers a zero radius.
                disc = glm::vec2(std::cos(turn), std::sin(turn)) * (DrawRadius(random, 2) / std::max(radius, 1e-6f));
            }
            float spread = std::sin(angle * Math::Deg2Rad);
            glm::vec3 direction = glm::normalize(glm::vec3(disc * spread, std::cos(angle * Math::Deg2Rad)));
            return {glm::vec3(disc * radius, 0), direction, false};
        }
        case ParticleShapeType::Box: {
            glm::vec3 at(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f));
            return {at * size, Math::Forward, false};
        }
        case ParticleShapeType::Circle: {
            // With arcStep 0.25, serial 5 gives fmod(1.25, 1) = 0.25, a quarter turn.
            const float turn = 2 * Math::Pi * (arcStep > 0 ? std::fmod(serial * arcStep, 1.0f) : random.Value());
            const glm::vec3 outward(std::cos(turn), 0, std::sin(turn));
            return {outward * DrawRadius(random, 2), outward, false};
        }
        case ParticleShapeType::MeshSurface:
            if (surface && !surface->empty()) {
                MeshSurfaceSampler::Point point = surface->Sample(random);
                return {point.position, point.normal, true};
            }
            break;
        case ParticleShapeType::Point:
            break;
    }
    return {glm::vec3(0), random.OnUnitSphere(), false};
}

}  // namespace Engine
