#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"
#include "engine/ui/INamedClickTarget.h"
#include "engine/core/Transform.h"
#include "game/framework/ClickSlotEvent.h"
#include "game/framework/OrderableEvent.h"

namespace Quarn {

// Turns clicks into a ClickSlotEvent whose id is the place of
// `_indexedTransform` among its parent's children, read at the click.
class ClickSlotAction : public Engine::Component,
                    public Engine::IPointerClickHandler,
                    public Engine::INamedClickTarget {
public:
    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnPointerClick(const Engine::PointerEventData& data) override;
    // Scripted taps find the button by its action name.
    const std::string& clickName() const override { return _name; }

private:
    Engine::Ref<Engine::Transform> _indexedTransform;
    std::string _name;
    CustomEvent::OrderableEvent<ClickSlotEvent>* _clickEvent = nullptr;
};

}  // namespace Quarn
