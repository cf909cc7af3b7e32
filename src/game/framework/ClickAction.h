#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"
#include "engine/ui/INamedClickTarget.h"
#include "game/framework/ClickEvent.h"
#include "game/framework/OrderableEvent.h"

namespace Quarn {

// Turns clicks on its scene object's widget into a ClickEvent carrying
// `_name` on the external channel of the nearest injector.
class ClickAction : public Engine::Component,
                    public Engine::IPointerClickHandler,
                    public Engine::INamedClickTarget {
public:
    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnPointerClick(const Engine::PointerEventData& data) override;
    // Scripted taps find the button by its action name.
    const std::string& clickName() const override { return _name; }

private:
    std::string _name;
    CustomEvent::OrderableEvent<ClickEvent>* _clickEvent = nullptr;
};

}  // namespace Quarn
