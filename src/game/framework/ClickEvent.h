#pragma once
#include <string>

namespace Quarn {

// A tap on a button, raised on the process-wide channel by ClickAction.
struct ClickEvent {
    std::string name;  // the button's authored name ("win.next", "fail.retry")
};

}  // namespace Quarn
