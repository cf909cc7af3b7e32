/*
 * Works out how a single particle looks from its age, size, rotation and velocity together with
 * the authored fields. SheetRect picks the part of the texture to show, while mesh and
 * MeshPlacement give the shape and its world matrix. These methods store nothing between calls.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/effects/ParticleSimulation.h"

namespace Engine {

Mesh* ParticleRenderer::mesh() const {
    if (Mesh* mesh = _mesh.get()) return mesh;
    return PrimitiveMesh::Shared(_primitive);
}

glm::vec4 ParticleRenderer::SheetRect(const Particle& particle) const {
    if (_sheetFrames <= 1) return {0, 0, 1, 1};
    // With 4 frames at 10 per second, age 0.5 gives progress 5, which wraps to frame 1 and u from
    // 0.25 to 0.5. At 0 per second, age 1 of a lifetime of 2 gives frame 2.
    const float progress = _sheetFps > 0 ? particle.age * _sheetFps : particle.age / particle.lifetime * _sheetFrames;
    const int frame = std::clamp(int(progress) % _sheetFrames, 0, _sheetFrames - 1);
    const float width = 1.0f / float(_sheetFrames);
    return {frame * width, 0, (frame + 1) * width, 1};
}

glm::mat4 ParticleRenderer::MeshPlacement(const Particle& particle, const glm::vec3& centre,
                                          const glm::vec3& velocity) const {
    // A frame whose y is the velocity's direction; x and z any perpendicular pair.
    const float speed = glm::length(velocity);
    // Below this speed the direction is meaningless and the division could be by zero, so the
    // particle stands upright.
    const glm::vec3 up = speed > 1e-6f ? velocity / speed : glm::vec3(0, 1, 0);
    // The helper must not be nearly parallel to `up`, or the cross product shrinks towards zero
    // and cannot be normalized.
    const glm::vec3 helper = std::abs(up.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(helper, up));
    const glm::vec3 front = glm::cross(side, up);
    glm::mat4 placement(glm::vec4(side, 0), glm::vec4(up, 0), glm::vec4(front, 0), glm::vec4(centre, 1));
    // Multiplied on the right, so the turn is about the particle's own y axis, which is its
    // velocity, and not the world's.
    if (particle.rotation != 0) placement = glm::rotate(placement, glm::radians(particle.rotation), glm::vec3(0, 1, 0));
    return glm::scale(placement, glm::vec3(particle.size));
}

void ParticleRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("_renderMode", _renderMode);
    v("_lengthScale", _lengthScale);
    v("_speedScale", _speedScale);
    v("_sheetFrames", _sheetFrames);
    v("_sheetFps", _sheetFps);
    v("_mesh", _mesh);
    v("_primitive", _primitive);
}

}  // namespace Engine
