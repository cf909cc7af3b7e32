#pragma once
#include <memory>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace Engine {

class Component;
struct Liveness;

// Who is called in each per-frame phase. Update, LateUpdate and FixedUpdate
// run by buckets of one class each, in execution-order class then
// registration order, through the class's own call; focus and GUI calls run
// in enable order. Components enabled during a phase join the buckets at the
// phase's next run, so a bucket's storage never moves under its call.
class PhaseDispatch {
public:
    // Lists an enabled component in every phase its class overrides and
    // queues its Start when it has not started.
    void Add(Component& component);
    void Remove(Component& component);

    // Update, LateUpdate or FixedUpdate. Fixed steps begin only after a
    // component's Start.
    void Run(Phase phase);
    // Start of every component enabled since the last frame that still is.
    void RunStarts();
    void RunFocus(bool focused);
    void RunGui();

private:
    struct Bucket {
        int order;
        int sequence;
        void (*call)(Component* const*, size_t);
        std::vector<Component*> members;
        bool holes = false;
    };
    struct List {
        std::vector<Bucket> buckets;   // sorted by (order, sequence)
        std::vector<Component*> flat;  // focus and GUI lists: enable order
        std::vector<Component*> pending;
    };

    void AddTo(Phase phase, Component& component);
    void RemoveFrom(Phase phase, Component& component);
    void MergePending(Phase phase);
    // Drops the holes that removals during a run left, renumbering the slots.
    static void Compact(std::vector<Component*>& members, Phase phase);
    template <class Call>
    void RunFlat(Phase phase, Call call);

    List _lists[PhaseCount];
    std::vector<Component*> _startQueue;
    std::vector<std::shared_ptr<const Liveness>> _startQueueLife;
};

}  // namespace Engine
