#pragma once

namespace Quarn::CustomEvent {

// Shared by every handler of one dispatch; a fresh one per dispatch.
struct EventOptions {
    bool needBreak = false;  // set by a handler to stop the dispatch after it returns
};

}  // namespace Quarn::CustomEvent
