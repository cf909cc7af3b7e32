#pragma once
#include <glm/glm.hpp>

#include "engine/ui/PointerHandlers.h"
#include "engine/core/World.h"

namespace Engine {

class Graphic;

// Lays the canvases out at the start of every frame step and routes the
// frame's pointer events from Input to the widgets (windowed and scripted input alike). The target of a
// press is the topmost raycast target under the pointer (canvases in
// drawing order, later widgets on top); each event goes to the nearest
// object from that widget up its ancestors that takes it:
//   down   the pointer goes down
//   up     the pointer comes up, wherever it is, to what took the down's up
//   click  up over the same click receiver as the down, with no drag between
//   drag   begin once the pointer moves dragThreshold pixels from where it
//          went down (the press is then no click, and a separate up receiver
//          gets its up at once), drag with every move, end on release
// Switched off, it routes nothing; a press in progress is released (up and
// end drag, no click). One per world: world.System<EventSystem>().
class EventSystem : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Interface;
    explicit EventSystem(World& world) : WorldSystem(world) {}

    bool enabled() const { return _enabled; }
    void enabled(bool value);
    float dragThreshold() const { return _dragThreshold; }
    void dragThreshold(float pixels) { _dragThreshold = pixels; }
    // A press is being tracked.
    bool pressing() const { return _pressing; }

    void OnFrameBegin() override;
    // The topmost raycast target under a screen point (after laying the
    // canvases out), or none.
    Graphic* Raycast(const glm::vec2& screen) const;

private:
    void Down(const glm::vec2& position);
    void Move(const glm::vec2& position);
    void Up(const glm::vec2& position);
    void Release(bool click);

    bool _enabled = true;
    float _dragThreshold = 10;
    bool _pressing = false;
    bool _eligibleForClick = false;
    PointerEventData _data;
    Ref<SceneObject> _upTarget;
    Ref<SceneObject> _clickTarget;
    Ref<SceneObject> _dragTarget;
};

}  // namespace Engine
