#include "engine/ui/ImageWidget.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ImageWidget::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", _sprite);
    v("imageType", _type);
    v("fillMethod", _fillMethod);
    v("fillOrigin", _fillOrigin);
    v("fillClockwise", _fillClockwise);
    v("fillAmount", _fillAmount);
}

std::vector<FillVertex> ImageWidget::Geometry() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return {};
    const float amount = _type == Type::Filled ? _fillAmount : 1.0f;
    return FillGeometry::Build(rect->rect(), _fillMethod, _fillOrigin, _fillClockwise, amount);
}

}  // namespace Engine
