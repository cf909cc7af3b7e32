/*
 * Lets nested coroutines run as one task. A wait records in the task when to wake and which
 * coroutine to resume; awaiting a child passes it the task and switches to it, and the child
 * switches back when it finishes. The outermost promise needs its task set before its first step,
 * because the waits use it unchecked.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // Returning the handle resumes the parent directly, without nesting another resume call on the
    // stack.
    if (promise.continuation) return promise.continuation;
    if (promise.task) promise.task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // The same error may pass through each enclosing routine in turn; the first one recorded is
    // kept.
    if (task && !task->error) task->error = std::current_exception();
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<> self) noexcept {
    task->leaf = self;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    task->wakeFrame = task->scheduler->frame() + 1;
    // Clears the time left by an earlier Seconds wait.
    task->wakeTime = 0;
    return WaitAwaiter{task};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds seconds) {
    task->wakeFrame = task->scheduler->frame() + 1;
    task->wakeTime = task->scheduler->time() + seconds.value;
    return WaitAwaiter{task};
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.handle().promise();
    // Must be set before the child runs, since its own waits write to the task.
    promise.task = parent.promise().task;
    promise.continuation = parent;
    promise.task->leaf = child.handle();
    return child.handle();
}

void Routine::promise_type::ChildAwaiter::await_resume() {
    // An error inside the nested routine ends the whole routine.
    RoutineTask* task = child.handle() ? child.handle().promise().task : nullptr;
    if (task && task->error) std::rethrow_exception(task->error);
}

}  // namespace Engine
