#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

// One pointer event as the interface event system hands it to a widget's
// components. Positions are screen pixels, origin bottom left, y up.
struct PointerEventData {
    glm::vec2 position{0};       // where the pointer is now
    glm::vec2 delta{0};          // movement since the previous event of this press
    glm::vec2 pressPosition{0};  // where the pointer went down
    int pointerId = 0;           // 0: the primary pointer (mouse or first finger)
    bool dragging = false;       // a drag has begun for this press
};

// Roles a component takes on to receive pointer events. The event system
// sends each to every enabled component of the receiving object that has it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Down and up on the same object, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// True when an enabled, active component of the object takes the role.
template <class Handler>
bool HasPointerHandler(const SceneObject& object) {
    for (Handler* handler : object.GetComponents<Handler>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component && component->isActiveAndEnabled()) return true;
    }
    return false;
}

// The object itself or its nearest ancestor that takes the role, or none.
template <class Handler>
SceneObject* FindPointerHandler(SceneObject* from) {
    for (SceneObject* at = from; at; at = at->parent())
        if (HasPointerHandler<Handler>(*at)) return at;
    return nullptr;
}

// Calls `call(handler)` on every enabled, active component of the object
// that takes the role; the list is taken first, so handlers may add or
// disable components. Returns whether any was called.
template <class Handler, class Call>
bool SendPointerEvent(SceneObject& object, Call call) {
    bool sent = false;
    for (Handler* handler : object.GetComponents<Handler>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (!component || !component->isActiveAndEnabled()) continue;
        call(*handler);
        sent = true;
    }
    return sent;
}

// A click on the object, as if tapped; for tests and tools.
inline bool SendClick(SceneObject& object, const PointerEventData& data = {}) {
    return SendPointerEvent<IPointerClickHandler>(object, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace Engine
