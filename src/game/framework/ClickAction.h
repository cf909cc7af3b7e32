#pragma once
#include "game/framework/ClickActionOf.h"
#include "game/framework/ClickEvent.h"

namespace Quarn {

// Turns clicks on its scene object's widget into a ClickEvent carrying
// `_name` on the external channel of the nearest injector.
class ClickAction : public ClickActionOf<ClickEvent> {
private:
    ClickEvent MakeEvent() const override { return ClickEvent{_name}; }
};

}  // namespace Quarn
