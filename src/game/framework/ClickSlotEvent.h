#pragma once
#include <string>

namespace Quarn {

// A tap on one slot of a list, raised on the process-wide channel by ClickSlotAction.
struct ClickSlotEvent {
    std::string name;
    int id = 0;  // the slot's place among its parent's children, 0 first
};

}  // namespace Quarn
