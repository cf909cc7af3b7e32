/*
 * Places a sprite's quad in the world from its size and pivot, and lists its fields after the base
 * renderer's.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace Engine {

std::array<glm::vec3, 4> SpriteRenderer::WorldCorners() const {
    Sprite* picture = _sprite.get();
    glm::vec2 size = picture ? picture->worldSize() : glm::vec2(1);
    glm::vec2 pivot = picture ? picture->pivot() : glm::vec2(0.5f);
    // Puts the pivot at the local origin: size (2, 1) with pivot (0.5, 0) spans x -1 to 1 and y 0
    // to 1.
    glm::vec2 low = -pivot * size, high = (glm::vec2(1) - pivot) * size;
    // Swapping the ends mirrors the picture in place and reverses the corners' winding.
    if (_flipX) std::swap(low.x, high.x);
    const Transform& t = transform();
    return {t.TransformPoint({low.x, low.y, 0}), t.TransformPoint({low.x, high.y, 0}),
            t.TransformPoint({high.x, high.y, 0}), t.TransformPoint({high.x, low.y, 0})};
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("_sprite", _sprite);
    v("_color", _color);
    v("_flipX", _flipX);
}

}  // namespace Engine
