/*
 * Keeps coroutine tasks in a list and drives each from its first step to its removal. Start runs a
 * routine up to its first wait, and Step later resumes those whose wake frame and wake time have
 * both come. Tasks end by being marked done or stopped, and Sweep alone takes them off the list.
 * The _running depth, raised while a routine or a frame's destructor runs, holds Sweep back, so no
 * coroutine frame is destroyed while it is executing.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component* owner, std::shared_ptr<const Liveness> ownerLife,
                                      Routine routine) {
    if (!routine.handle()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = _nextId++;
    task->owner = owner;
    task->ownerLife = std::move(ownerLife);
    task->scheduler = this;
    task->root = std::move(routine);
    // Set before the first resume, so the coroutine can already reach its task through its
    // promise. The task is on the heap, so this pointer survives growth of _tasks.
    task->root.handle().promise().task = task.get();
    task->leaf = task->root.handle();
    RoutineTask& started = *task;
    _tasks.push_back(std::move(task));
    // The id is copied out now because a routine that finishes in its first step is destroyed by
    // the Sweep below.
    RoutineHandle handle{started.id};
    Resume(started);
    Sweep();
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    ++_running;
    // The leaf is resumed rather than the root; the two are the same only until something moves
    // leaf.
    task.leaf.resume();
    --_running;
    if (task.error) {
        try {
            std::rethrow_exception(task.error);
        } catch (const std::exception& error) {
            Log::Error(std::string("routine failed: ") + error.what());
        } catch (...) {
            Log::Error("routine failed");
        }
        task.done = true;
    }
}

// A routine may stop itself: the mark is set at once, but Sweep returns early while it runs, and a
// later Sweep destroys it.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : _tasks)
        if (task->id == handle.id) task->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& task : _tasks)
        if (task->owner == owner) task->stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& task : _tasks)
        if (task->id == handle.id) return !task->done && !task->stopped;
    return false;
}

void RoutineScheduler::BeginFrame(uint64_t frame, double time) {
    _frame = frame;
    _time = time;
}

void RoutineScheduler::Step() {
    const uint64_t frame = _frame;
    const double time = _time;
    // Routines started during this step land past count and are not visited; Start has already run
    // their first part.
    const size_t count = _tasks.size();
    for (size_t i = 0; i < count && i < _tasks.size(); ++i) {
        RoutineTask& task = *_tasks[i];
        if (task.done || task.stopped) continue;
        if (task.ownerLife && !task.ownerLife->alive) {
            task.stopped = true;
            continue;
        }
        // Both conditions must hold: with wakeFrame 8 and wakeTime 2.5, frame 8 at time 2.4 passes
        // it over and frame 9 at 2.6 resumes it.
        if (frame >= task.wakeFrame && time >= task.wakeTime) Resume(task);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (_running > 0) return;
    // Destroying a coroutine frame may run destructors that start or stop
    // routines, so finished tasks are moved out before they are destroyed.
    std::vector<std::unique_ptr<RoutineTask>> finished;
    // Stable, so surviving routines keep resuming in the order they were started.
    auto keep = std::stable_partition(_tasks.begin(), _tasks.end(),
                                      [](const auto& task) { return !task->done && !task->stopped; });
    std::move(keep, _tasks.end(), std::back_inserter(finished));
    _tasks.erase(keep, _tasks.end());
    // Makes a Sweep called from a destructor return at once, so it cannot start a second removal
    // in the middle of this one.
    ++_running;
    finished.clear();
    --_running;
}

// Tasks marked as ended but not yet swept are left out, in agreement with IsRunning.
size_t RoutineScheduler::count() const {
    size_t alive = 0;
    for (const auto& task : _tasks) alive += !task->done && !task->stopped;
    return alive;
}

}  // namespace Engine
