#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Image;

// A picture cut from an image: `_texture` (PNG path under content/), `_rect`
// in pixels (x, y from the bottom left, width, height; all zero means the
// whole image), `_pivot` (0..1 within the rect), `_pixelsPerUnit` for world
// sizes of sprite renderers, `_border` in pixels (left, bottom, right, top)
// for images drawn nine-sliced.
class Sprite : public Asset {
public:
    const std::string& texture() const { return _texture; }
    void texture(std::string path) { _texture = std::move(path); }
    void rect(const glm::vec4& value) { _rect = value; }
    const glm::vec2& pivot() const { return _pivot; }
    void pivot(const glm::vec2& value) { _pivot = value; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    void pixelsPerUnit(float value) { _pixelsPerUnit = value; }
    const glm::vec4& border() const { return _border; }
    void border(const glm::vec4& value) { _border = value; }

    const Image* image() const;
    // The rect in pixels (the whole image when none is authored).
    glm::vec4 rect() const;
    // Texture coordinates of the rect: u0, v0, u1, v1.
    glm::vec4 uvRect() const;
    // Width and height in world units.
    glm::vec2 worldSize() const;

    void Fields(FieldVisitor& v) override;

private:
    std::string _texture;
    glm::vec4 _rect{0};
    glm::vec2 _pivot{0.5f};
    float _pixelsPerUnit = 100;
    glm::vec4 _border{0};
};

}  // namespace Engine
