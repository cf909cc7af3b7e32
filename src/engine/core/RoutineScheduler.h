#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

// Runs the routines of one world: started with their first step at once,
// resumed in the frame's routine step when what they wait for has come,
// ended when stopped, finished, or when their component goes away.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, std::shared_ptr<const Liveness> ownerLife, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    // The frame's clock, set when the frame begins, so that a routine started
    // during the frame's updates waits for the next frame, not this one's step.
    void BeginFrame(uint64_t frame, double time);
    // The frame's routine step: resumes every routine that is due.
    void Step();
    size_t count() const;

    uint64_t frame() const { return _frame; }
    double time() const { return _time; }

private:
    void Resume(RoutineTask& task);
    void Sweep();

    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    uint64_t _nextId = 1;
    uint64_t _frame = 0;
    double _time = 0;
    int _running = 0;
};

}  // namespace Engine
