/*
 * Takes destroy requests, holds the timed ones until due, and tears objects down when RunDue is
 * called. Timed entries pass through Queue again once due, so both routes share the same duplicate
 * check. A life record travels with each raw pointer and is tested before the pointer is used.
 */
#include "engine/core/Destruction.h"

#include <functional>

#include "engine/core/Component.h"

namespace Engine {

void Destruction::Queue(Object* object, float delay, double now) {
    if (!object || !object->alive()) return;
    if (delay > 0) {
        _timed.push_back({object->life(), object, now + delay});
        return;
    }
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        if (!so->QueueDestroy(CoreKey{})) return;
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (!component->QueueDestroy(CoreKey{})) return;
    } else {
        return;  // assets and transforms are not destroyed on their own
    }
    _queue.push_back(object);
    _queueLife.push_back(object->life());
}

void Destruction::RunDue(double now) {
    for (auto it = _timed.begin(); it != _timed.end();) {
        if (!it->life->alive) {
            it = _timed.erase(it);
        } else if (it->due <= now + 1e-9) {
            Object* object = it->object;
            it = _timed.erase(it);
            // With delay 0 Queue never appends to the timed list, so the iterator stays valid.
            Queue(object, 0, now);
        } else {
            ++it;
        }
    }
    // Each pass takes the whole queue as a batch; requests made by destroy calls land in the
    // emptied queue and get another pass. If a batch holds a parent and then its child, the child
    // dies with the parent and its life record makes the loop skip it.
    while (!_queue.empty()) {
        auto queue = std::move(_queue);
        auto lives = std::move(_queueLife);
        _queue.clear();
        _queueLife.clear();
        for (size_t i = 0; i < queue.size(); ++i)
            if (lives[i]->alive) DestroyNow(queue[i]);
    }
}

void Destruction::DestroyNow(Object* object) {
    if (auto* component = dynamic_cast<Component*>(object)) {
        if (component->isActiveAndEnabled()) _owner.DisableComponent(*component);
        component->RunDestroy(CoreKey{});
        _owner.ComponentGone(*component);
        component->sceneObject().RemoveComponent(*component, CoreKey{});
        return;
    }
    auto* so = dynamic_cast<SceneObject*>(object);
    if (!so) return;
    TearDown(*so);
    // The released tree is deleted here.
    if (SceneObject* parent = so->parent()) parent->ReleaseChild(*so, CoreKey{});
    else _owner.ReleaseRoot(*so, CoreKey{});
}

// Collects children before their parent: a root A with children B and D, where B holds C, gives C,
// B, D, A. Each stage finishes for the whole tree before the next starts, so an OnDestroy finds
// every component already disabled.
void Destruction::TearDown(SceneObject& root) {
    std::vector<SceneObject*> order;
    std::function<void(SceneObject&)> collect = [&](SceneObject& at) {
        for (int i = 0; i < at.childCount(); ++i) collect(*at.child(i));
        order.push_back(&at);
    };
    collect(root);
    for (SceneObject* at : order)
        for (const auto& component : at->components())
            if (component->isActiveAndEnabled()) _owner.DisableComponent(*component);
    for (SceneObject* at : order)
        for (size_t i = 0; i < at->components().size(); ++i) at->components()[i]->RunDestroy(CoreKey{});
    for (SceneObject* at : order) {
        _owner.ObjectGone(*at);
        at->MarkLive(false, CoreKey{});
    }
}

}  // namespace Engine
