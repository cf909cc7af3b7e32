/*
 * Raises a ClickEvent with the authored `_name` on the channel that Awake resolved, so Awake must
 * run before the first click.
 */
#include "game/framework/ClickAction.h"

#include "engine/core/FieldVisitor.h"
#include "game/framework/IInjector.h"

namespace Quarn {

void ClickAction::Fields(Engine::FieldVisitor& v) { v("_name", _name); }

void ClickAction::Awake() { _clickEvent = &GetComponentInParent<IInjector>()->GetExternalEvent<ClickEvent>(); }

void ClickAction::OnPointerClick(const Engine::PointerEventData&) { _clickEvent->Invoke(ClickEvent{_name}); }

}  // namespace Quarn
