#include "game/framework/ClickSlotAction.h"

#include "engine/core/FieldVisitor.h"
#include "game/framework/IInjector.h"

namespace Quarn {

void ClickSlotAction::Fields(Engine::FieldVisitor& v) {
    v("_indexedTransform", _indexedTransform);
    v("_name", _name);
}

void ClickSlotAction::Awake() {
    _clickEvent = &GetComponentInParent<IInjector>()->GetExternalEvent<ClickSlotEvent>();
}

void ClickSlotAction::OnPointerClick(const Engine::PointerEventData&) {
    _clickEvent->Invoke(ClickSlotEvent{_name, _indexedTransform->GetSiblingIndex()});
}

}  // namespace Quarn
