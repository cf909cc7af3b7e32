#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Draws a sprite as a quad on its object's xy plane, facing -z, sized by the
// sprite's pixels per unit, tinted by `_color` (and the material's colour
// when one is set). Sprites are blended, farthest first.
class SpriteRenderer : public Renderer {
public:
    Sprite* sprite() const { return _sprite.get(); }
    void sprite(Sprite* value) { _sprite = value; }
    const glm::vec4& color() const { return _color; }
    void color(const glm::vec4& value) { _color = value; }
    bool flipX() const { return _flipX; }
    void flipX(bool value) { _flipX = value; }

    // World corners: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> WorldCorners() const;
    void Fields(FieldVisitor& v) override;

private:
    Ref<Sprite> _sprite;
    glm::vec4 _color{1};
    bool _flipX = false;
};

}  // namespace Engine
