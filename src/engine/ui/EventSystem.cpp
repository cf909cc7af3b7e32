/*
 * Turns the frame's pointer records into calls on widget handlers. OnFrameBegin passes each record
 * to Down, Move or Up: Down stores the objects that receive the rest of the press, Move updates
 * the shared event data and starts drags, and Up decides whether the press was a click. A press
 * ends in Release, whether through an up, a second down or switching off, so its state is cleared
 * in one place.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Inside a convex quad given in either winding; an edge-on quad holds nothing.
bool InsideQuad(const std::array<glm::vec2, 4>& corners, glm::vec2 point) {
    // The first non-zero side sets the sign the others must match; a side of 0 means the point is
    // on that edge's line and rejects nothing.
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 from = corners[i], to = corners[(i + 1) % 4];
        const float side = Cross(to - from, point - from);
        if (side == 0) continue;
        if (sign == 0) sign = side;
        else if ((side > 0) != (sign > 0)) return false;
    }
    // The cross product of the diagonals is twice the signed area. Without this test a quad
    // collapsed to a line would accept points on that line, where each side is 0.
    const float area = Cross(corners[2] - corners[0], corners[3] - corners[1]);
    return area != 0;
}

SceneObject* ObjectOf(Graphic* graphic) { return graphic ? &graphic->sceneObject() : nullptr; }
}  // namespace

void EventSystem::enabled(bool value) {
    if (_enabled == value) return;
    // Set before Release, so handlers called from there already see the system as off.
    _enabled = value;
    if (!value && _pressing) Release(false);
}

void EventSystem::OnFrameBegin() {
    // Widgets' rectangles are current for the frame's updates, routed or not.
    LayOutCanvases(world());
    if (!_enabled) return;
    // Handlers may switch the system off between events.
    const auto events = world().System<Input>().pointerEvents();
    for (const Input::PointerRecord& record : events) {
        if (!_enabled) return;
        switch (record.event) {
            case Input::PointerEvent::Down: Down(record.position); break;
            case Input::PointerEvent::Move: Move(record.position); break;
            case Input::PointerEvent::Up: Up(record.position); break;
        }
    }
}

Graphic* EventSystem::Raycast(const glm::vec2& screen) const {
    const auto lists = CollectCanvasDrawLists(world());
    // Both loops run backwards through the drawing order, so the first match is the topmost
    // widget.
    for (auto list = lists.rbegin(); list != lists.rend(); ++list)
        for (auto item = list->items.rbegin(); item != list->items.rend(); ++item)
            if (item->raycastTarget && item->onScreen && InsideQuad(item->screenCorners, screen)) return item->graphic;
    return nullptr;
}

void EventSystem::Down(const glm::vec2& position) {
    // A second down without an up ends the earlier press without a click, before the new target is
    // looked up.
    if (_pressing) Release(false);
    SceneObject* hit = ObjectOf(Raycast(position));
    _pressing = true;
    _eligibleForClick = true;
    _data = PointerEventData{position, glm::vec2(0), position, 0, false};
    _upTarget = FindPointerHandler<IPointerUpHandler>(hit);
    _clickTarget = FindPointerHandler<IPointerClickHandler>(hit);
    _dragTarget = FindPointerHandler<IDragHandler>(hit);
    if (SceneObject* target = FindPointerHandler<IPointerDownHandler>(hit))
        SendPointerEvent<IPointerDownHandler>(*target, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
}

void EventSystem::Move(const glm::vec2& position) {
    if (!_pressing) return;
    _data.delta = position - _data.position;
    _data.position = position;
    // Distance is taken from the press point, not summed along the way: with a threshold of 10, a
    // press at (100, 100) moved to (106, 108) just reaches it. Moving back does not restore the
    // click.
    if (!_data.dragging && glm::length(position - _data.pressPosition) >= _dragThreshold) {
        _eligibleForClick = false;
        if (SceneObject* drag = _dragTarget.get()) {
            _data.dragging = true;
            SendPointerEvent<IBeginDragHandler>(*drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
            // The drag takes the press over: a separate receiver of the up gets it now.
            if (SceneObject* up = _upTarget.get(); up && up != drag) {
                // Cleared before the call so that Release does not send a second up.
                _upTarget = nullptr;
                SendPointerEvent<IPointerUpHandler>(*up, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
            }
        }
    }
    // The move that crosses the threshold sends both begin and drag. If a handler ended the press,
    // Release has cleared the drag target and nothing is sent.
    if (_data.dragging)
        if (SceneObject* drag = _dragTarget.get())
            SendPointerEvent<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::Up(const glm::vec2& position) {
    if (!_pressing) return;
    // The up may lie away from the last move; passing it through Move lets a long jump start a
    // drag and cancel the click.
    if (position != _data.position) Move(position);
    if (!_pressing) return;  // a handler switched the system off
    _data.delta = glm::vec2(0);
    // Receivers are compared, not graphics, so releasing over another child of the same click
    // receiver still clicks.
    const bool click = _eligibleForClick && _clickTarget &&
                       FindPointerHandler<IPointerClickHandler>(ObjectOf(Raycast(position))) == _clickTarget.get();
    Release(click);
}

void EventSystem::Release(bool click) {
    // Clear first: handlers may press again or switch the system off.
    _pressing = false;
    // The handlers get copies, since a new press started by one of them would overwrite the
    // members.
    const PointerEventData data = _data;
    const Ref<SceneObject> up = _upTarget, clicked = _clickTarget, drag = _dragTarget;
    _upTarget = _clickTarget = _dragTarget = nullptr;
    if (up) SendPointerEvent<IPointerUpHandler>(*up, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (click && clicked)
        SendPointerEvent<IPointerClickHandler>(*clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging && drag)
        SendPointerEvent<IEndDragHandler>(*drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace Engine
