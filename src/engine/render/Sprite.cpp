/*
 * Works out which part of an image a sprite shows, in pixels, texture coordinates and world units,
 * with fixed fallbacks when there is no image.
 */
#include "engine/render/Sprite.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Image.h"

namespace Engine {

const Image* Sprite::image() const { return _texture.empty() ? nullptr : Image::Get(_texture); }

glm::vec4 Sprite::rect() const {
    if (_rect.z > 0 && _rect.w > 0) return _rect;
    const Image* picture = image();
    return picture ? glm::vec4(0, 0, picture->width(), picture->height()) : glm::vec4(0, 0, 1, 1);
}

glm::vec4 Sprite::uvRect() const {
    const Image* picture = image();
    if (!picture) return {0, 0, 1, 1};
    glm::vec4 r = rect();
    glm::vec2 size(picture->width(), picture->height());
    // In a 256 by 128 image, the rect (64, 32, 64, 64) gives (0.25, 0.25, 0.5, 0.75).
    return {r.x / size.x, r.y / size.y, (r.x + r.z) / size.x, (r.y + r.w) / size.y};
}

glm::vec2 Sprite::worldSize() const {
    glm::vec4 r = rect();
    // Zero or negative pixels per unit count as 100.
    return glm::vec2(r.z, r.w) / (_pixelsPerUnit > 0 ? _pixelsPerUnit : 100.0f);
}

void Sprite::Fields(FieldVisitor& v) {
    v("_texture", _texture);
    v("_rect", _rect);
    v("_pivot", _pivot);
    v("_pixelsPerUnit", _pixelsPerUnit);
    v("_border", _border);
}

}  // namespace Engine
