/*
 * Adds to the click the sibling index of `_indexedTransform`, which must be set before a click
 * arrives.
 */
#include "game/framework/ClickSlotAction.h"

namespace Quarn {

void ClickSlotAction::Fields(Engine::FieldVisitor& v) {
    v("_indexedTransform", _indexedTransform);
    ClickActionOf::Fields(v);
}

ClickSlotEvent ClickSlotAction::MakeEvent() const { return ClickSlotEvent{_name, _indexedTransform->GetSiblingIndex()}; }

}  // namespace Quarn
