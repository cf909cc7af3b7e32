#pragma once
#include <string>

#include "engine/audio/mixer/SoundBank.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/INamedClickTarget.h"
#include "game/framework/IInjector.h"
#include "game/framework/OrderableEvent.h"

namespace Quarn {

// A button: turns clicks on its scene object's widget into an Event raised
// on the external channel of the nearest injector, with the click sound. The derived class says
// what the event carries besides the authored `_name`.
template <class Event>
class ClickActionOf : public Engine::Component,
                      public Engine::IPointerClickHandler,
                      public Engine::INamedClickTarget {
public:
    void Fields(Engine::FieldVisitor& v) override { v("_name", _name); }
    void Awake() override { _clickEvent = &GetComponentInParent<IInjector>()->template GetExternalEvent<Event>(); }
    // Every button of the interface sounds the same click, from here.
    void OnPointerClick(const Engine::PointerEventData&) override {
        world().template System<Engine::SoundBank>().Play("button");
        _clickEvent->Invoke(MakeEvent());
    }
    // Scripted taps find the button by its action name.
    const std::string& clickName() const override { return _name; }

protected:
    // The event of one click, made at the click.
    virtual Event MakeEvent() const = 0;

    std::string _name;

private:
    CustomEvent::OrderableEvent<Event>* _clickEvent = nullptr;
};

}  // namespace Quarn
