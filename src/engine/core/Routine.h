#pragma once
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/core/Coroutine.h"

namespace Engine {

class Component;
class RoutineScheduler;
struct Liveness;

// Suspends a routine until the next frame's routine step.
struct NextFrame {};
// Suspends a routine for a number of seconds of scaled game time.
struct Seconds {
    float value;
};

struct RoutineTask;

// A resumable routine: a C++20 coroutine returning Routine. It suspends with
// `co_await NextFrame{}`, `co_await Seconds{s}` or `co_await OtherRoutine()`
// (the nested routine's first step runs at once), and is started on a
// component with Component::StartRoutine, which runs its first step at once.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle handle() const { return _handle; }
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    Handle _handle;
};

struct Routine::promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
        RoutineTask* task;
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<> self) noexcept;
        void await_resume() noexcept {}
    };
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(Seconds seconds);

    struct ChildAwaiter {
        Routine child;
        bool await_ready() noexcept { return !child.handle(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{std::move(child)}; }
};

// Identifies a started routine, to stop it.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A started routine: its outermost coroutine, what the innermost one waits
// for, and the component it belongs to.
struct RoutineTask {
    uint64_t id = 0;
    Routine root;
    Component* owner = nullptr;
    std::shared_ptr<const Liveness> ownerLife;
    std::coroutine_handle<> leaf;
    RoutineScheduler* scheduler = nullptr;
    uint64_t wakeFrame = 0;
    double wakeTime = 0;
    bool done = false;
    bool stopped = false;
    std::exception_ptr error;
};

}  // namespace Engine
