/*
 * Exposes the group's fade and pointer settings by name to a visitor.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", _alpha);
    v("blocksRaycasts", _blocksRaycasts);
}

}  // namespace Engine
