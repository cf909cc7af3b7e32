#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;
struct Liveness;

// Calls that components asked for after some seconds of game time
// (Component::Invoke, Component::Delay). A call is dropped when its
// component is destroyed.
class DelayedCalls {
public:
    void Add(Component& owner, std::function<void()> call, double due);
    void Cancel(const Component& owner);
    // Runs the calls due by `now`, earliest first, in the order asked within
    // one moment. Calls asked for meanwhile wait for a later frame.
    void RunDue(double now);
    void Clear() { _calls.clear(); }

private:
    struct Call {
        std::shared_ptr<const Liveness> life;
        const Component* owner;
        double due;
        uint64_t sequence;
        std::function<void()> call;
    };
    std::vector<Call> _calls;
    uint64_t _sequence = 0;
};

}  // namespace Engine
