/*
 * Holds calls until their due time and runs them in order, skipping those whose component has
 * died. The shared life record is checked before the owner pointer is used, since that pointer may
 * dangle.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace Engine {

void DelayedCalls::Add(Component& owner, std::function<void()> call, double due) {
    _calls.push_back({owner.life(), &owner, due, _sequence++, std::move(call)});
}

void DelayedCalls::Cancel(const Component& owner) {
    std::erase_if(_calls, [&](const Call& call) { return call.owner == &owner; });
}

void DelayedCalls::RunDue(double now) {
    std::vector<Call> due;
    for (auto it = _calls.begin(); it != _calls.end();) {
        // The tolerance absorbs rounding in a summed clock: ten steps of 0.1 end just below 1.0,
        // yet a call due at 1.0 still runs.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = _calls.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Call& call : due) {
        if (!call.life->alive) continue;
        try {
            call.call();
        } catch (...) {
            Detail::ReportFailure(*call.owner, "a delayed call");
        }
    }
}

}  // namespace Engine
