/*
 * Applies the pressed look once and takes it back once, with `_pressed` guarding both ways.
 * Pointer-up and disabling share Release, which writes back the scale and colour saved at the
 * press.
 */
#include "engine/ui/PressFeedback.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void PressFeedback::Fields(FieldVisitor& v) {
    v("_pressedScale", _pressedScale);
    v("_pressedTint", _pressedTint);
}

void PressFeedback::OnPointerDown(const PointerEventData&) {
    // A repeated press must not save the shrunken scale as the rest scale, or a widget at 1 would
    // be released to 0.92.
    if (_pressed) return;
    _pressed = true;
    _restScale = transform().localScale();
    transform().localScale(_restScale * _pressedScale);
    if (Graphic* graphic = GetComponent<Graphic>()) {
        _restColor = graphic->color();
        graphic->color(_restColor * _pressedTint);
    }
}

void PressFeedback::OnPointerUp(const PointerEventData&) { Release(); }

void PressFeedback::OnDisable() { Release(); }

void PressFeedback::Release() {
    if (!_pressed) return;
    _pressed = false;
    transform().localScale(_restScale);
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->color(_restColor);
}

}  // namespace Engine
