/*
 * Keeps the components to call in each frame phase and calls them. Add lists a component under the
 * phases its class overrides, and Remove finds it again through the slot stored in the component:
 * -1 when unlisted, kPendingSlot while waiting for a bucket, otherwise an index. Removal from a
 * bucket or flat list only writes null, so positions hold while a loop is running, and Run and
 * RunFlat close the gaps afterwards. Starts go through a separate queue that RunStarts empties.
 */
#include "engine/core/PhaseDispatch.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace Engine {

namespace {
bool Bucketed(Phase phase) {
    return phase == Phase::Update || phase == Phase::LateUpdate || phase == Phase::FixedUpdate;
}
// Index into a class's table of bucket calls. Any other phase also yields 2, so ask only for
// phases that Bucketed accepts.
int CallIndex(Phase phase) { return phase == Phase::Update ? 0 : phase == Phase::LateUpdate ? 1 : 2; }
constexpr int kPendingSlot = -2;
}  // namespace

void PhaseDispatch::Add(Component& component) {
    for (int p = 0; p < PhaseCount; ++p)
        if (component.type().overrides[p]) AddTo(static_cast<Phase>(p), component);
    // The two vectors are parallel, so they must grow and clear together. Remove leaves them
    // alone; RunStarts skips the entries that no longer apply.
    if (!component.started()) {
        _startQueue.push_back(&component);
        _startQueueLife.push_back(component.life());
    }
}

void PhaseDispatch::Remove(Component& component) {
    for (int p = 0; p < PhaseCount; ++p)
        if (component.phaseSlot(static_cast<Phase>(p), CoreKey{}) != -1) RemoveFrom(static_cast<Phase>(p), component);
}

void PhaseDispatch::AddTo(Phase phase, Component& component) {
    List& list = _lists[static_cast<int>(phase)];
    int& slot = component.phaseSlot(phase, CoreKey{});
    if (Bucketed(phase)) {
        list.pending.push_back(&component);
        slot = kPendingSlot;
    } else {
        slot = static_cast<int>(list.flat.size());
        list.flat.push_back(&component);
    }
}

void PhaseDispatch::RemoveFrom(Phase phase, Component& component) {
    List& list = _lists[static_cast<int>(phase)];
    int& slotRef = component.phaseSlot(phase, CoreKey{});
    const int slot = slotRef;
    slotRef = -1;
    if (slot == kPendingSlot) {
        // The marker guarantees that the search succeeds; erasing end() would be undefined.
        list.pending.erase(std::find(list.pending.begin(), list.pending.end(), &component));
    } else if (!Bucketed(phase)) {
        list.flat[slot] = nullptr;
    } else {
        const TypeInfo& type = component.type();
        // The sequence number alone identifies the class, so the order need not be compared.
        for (Bucket& bucket : list.buckets)
            if (bucket.sequence == type.sequence) {
                // Erasing would shift the later members and make their stored slots wrong. The
                // class's call therefore has to cope with null entries.
                bucket.members[slot] = nullptr;
                bucket.holes = true;
                break;
            }
    }
}

void PhaseDispatch::MergePending(Phase phase) {
    List& list = _lists[static_cast<int>(phase)];
    if (list.pending.empty()) return;
    std::vector<Component*> waiting;
    for (Component* component : list.pending) {
        // Stays pending, with its marker intact, until a fixed step finds it started; RemoveFrom
        // can still find it meanwhile.
        if (phase == Phase::FixedUpdate && !component->started()) {
            waiting.push_back(component);
            continue;
        }
        const TypeInfo& type = component->type();
        // Finds where the class's bucket is or belongs. With buckets (0, 1) and (0, 5), a class of
        // order 0 and sequence 4 lands before (0, 5), whose sequence differs, so a new bucket goes
        // in there.
        auto at = std::lower_bound(list.buckets.begin(), list.buckets.end(), type,
                                   [](const Bucket& bucket, const TypeInfo& t) {
                                       return bucket.order != t.executionOrder ? bucket.order < t.executionOrder
                                                                               : bucket.sequence < t.sequence;
                                   });
        if (at == list.buckets.end() || at->sequence != type.sequence)
            at = list.buckets.insert(at, Bucket{type.executionOrder, type.sequence, type.call[CallIndex(phase)], {}, false});
        // The size before the push is the index the component is about to get.
        component->phaseSlot(phase, CoreKey{}) = static_cast<int>(at->members.size());
        at->members.push_back(component);
    }
    list.pending = std::move(waiting);
}

void PhaseDispatch::Run(Phase phase) {
    MergePending(phase);
    List& list = _lists[static_cast<int>(phase)];
    for (size_t b = 0; b < list.buckets.size(); ++b) {
        Bucket& bucket = list.buckets[b];
        bucket.call(bucket.members.data(), bucket.members.size());
    }
    // Compaction waits until all buckets have run, since a component in one bucket may remove one
    // in another, even the bucket being called.
    for (Bucket& bucket : list.buckets) {
        if (!bucket.holes) continue;
        Compact(bucket.members, phase);
        bucket.holes = false;
    }
}

void PhaseDispatch::Compact(std::vector<Component*>& members, Phase phase) {
    size_t kept = 0;
    for (Component* component : members)
        if (component) {
            // From A, null, B the list becomes A, B, and B's slot drops from 2 to 1; without this
            // a later removal would clear the wrong entry.
            component->phaseSlot(phase, CoreKey{}) = static_cast<int>(kept);
            members[kept++] = component;
        }
    members.resize(kept);
}

template <class Call>
void PhaseDispatch::RunFlat(Phase phase, Call call) {
    List& list = _lists[static_cast<int>(phase)];
    // Indexes and rereads the size because a call may enable a component, which appends to this
    // list and can move its storage. The newcomer is called in the same pass.
    for (size_t i = 0; i < list.flat.size(); ++i)
        if (Component* component = list.flat[i]) call(*component);
    Compact(list.flat, phase);
}

void PhaseDispatch::RunFocus(bool focused) {
    RunFlat(Phase::Focus, [focused](Component& component) {
        Detail::Guarded(component, "OnApplicationFocus", [&] { component.OnApplicationFocus(focused); });
    });
}

void PhaseDispatch::RunGui() {
    RunFlat(Phase::Gui, [](Component& component) {
        Detail::Guarded(component, "OnGUI", [&] { component.OnGUI(); });
    });
}

void PhaseDispatch::RunStarts() {
    // A Start may enable further components; they join the end of the queue and are handled in
    // this same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        // Has to come before the raw pointer is used, as the component may have been destroyed
        // since it was queued.
        if (!_startQueueLife[i]->alive) continue;
        Component* component = _startQueue[i];
        if (component->started() || !component->isActiveAndEnabled()) continue;
        component->RunStart(CoreKey{});
    }
    // Components disabled before their first frame wait for their next enable.
    _startQueue.clear();
    _startQueueLife.clear();
}

}  // namespace Engine
