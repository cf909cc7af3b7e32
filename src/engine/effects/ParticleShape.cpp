#include "engine/effects/ParticleShape.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/effects/MeshSurfaceSampler.h"

namespace Engine {

ParticleShape::Spawn ParticleShape::Sample(Random& random, const MeshSurfaceSampler* surface) const {
    switch (type) {
        case ParticleShapeType::Sphere: {
            glm::vec3 direction = random.OnUnitSphere();
            return {direction * (radius * std::cbrt(random.Value())), direction, false};
        }
        case ParticleShapeType::Cone: {
            // Particles at the rim lean out by the full angle, those at the centre go straight.
            glm::vec2 disc = random.InsideUnitCircle();
            float spread = std::sin(angle * Math::Deg2Rad);
            glm::vec3 direction = glm::normalize(glm::vec3(disc * spread, std::cos(angle * Math::Deg2Rad)));
            return {glm::vec3(disc * radius, 0), direction, false};
        }
        case ParticleShapeType::Box: {
            glm::vec3 at(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f));
            return {at * size, Math::Forward, false};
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
