/*
 * Names a widget's colour and pointer flag for a visitor and looks up its rect transform on each
 * call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Fields(FieldVisitor& v) {
    v("color", _color);
    v("raycastTarget", _raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace Engine
