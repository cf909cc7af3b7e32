/*
 * Turns an image's settings into triangles over the rectangle the last layout gave it. A sliced
 * image with a sprite goes to SlicedGeometry; the rest go to FillGeometry, unfilled types with an
 * amount of 1. Without a rect transform the result is empty.
 */
#include "engine/ui/ImageWidget.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SlicedGeometry.h"

namespace Engine {

void ImageWidget::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", _sprite);
    v("imageType", _type);
    v("fillMethod", _fillMethod);
    v("fillOrigin", _fillOrigin);
    v("fillClockwise", _fillClockwise);
    v("fillAmount", _fillAmount);
    v("pixelsPerUnitMultiplier", _pixelsPerUnitMultiplier);
}

std::vector<FillVertex> ImageWidget::Geometry() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return {};
    if (_type == Type::Sliced && _sprite) {
        const glm::vec4 border = _sprite->border();
        const glm::vec2 size = glm::max(glm::vec2(_sprite->rect().z, _sprite->rect().w), glm::vec2(1));
        const float perUnit = _pixelsPerUnitMultiplier > 0 ? _pixelsPerUnitMultiplier : 1.0f;
        // A 10 pixel border on a 40 pixel wide sprite, with a multiplier of 2, is 20 units wide
        // and ends at uv 0.25.
        return SlicedGeometry::Build(rect->rect(), border * perUnit,
                                     border / glm::vec4(size.x, size.y, size.x, size.y));
    }
    const float amount = _type == Type::Filled ? _fillAmount : 1.0f;
    return FillGeometry::Build(rect->rect(), _fillMethod, _fillOrigin, _fillClockwise, amount);
}

}  // namespace Engine
