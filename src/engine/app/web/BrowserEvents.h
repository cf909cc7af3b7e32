#pragma once
#include <string>

#include <emscripten/html5.h>
#include <glm/glm.hpp>

#include "engine/app/PrimaryPointer.h"
#include "engine/render/Letterbox.h"

namespace Engine {

class World;

// Hands the page's events to a world: touches (by finger id) and the mouse
// on the canvas make the one pointer (PrimaryPointer), keys go to Input by
// their desktop names, the page being hidden (another tab or app, the
// screen off, the tab closing) is a focus loss, so the game saves, and
// showing it again gives the focus back. Touches are not passed on to the
// page: no scrolling, zooming or copied mouse events. Positions go through
// the letterbox into game-screen pixels.
//
// Sound: browsers let a page start its sound only in a touch, click or key
// handler. The audio module, once there is one, resumes its output from
// OnTouch, OnMouse and OnKey here.
class BrowserEvents {
public:
    BrowserEvents(World& world, std::string canvas);
    ~BrowserEvents();
    BrowserEvents(const BrowserEvents&) = delete;
    BrowserEvents& operator=(const BrowserEvents&) = delete;

    // The canvas's drawing-buffer pixels per CSS pixel, and where the game screen sits in the buffer.
    void Layout(const glm::vec2& pixelsPerCss, const Letterbox& box);
    // The primary pointer on the page, in CSS pixels, for the GUI pass.
    const glm::vec2& pagePointer() const { return _pagePointer; }
    bool pagePointerHeld() const { return _pagePointerHeld; }

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static const char* OnUnload(int type, const void* reserved, void* self);

    glm::vec2 ToGame(long canvasX, long canvasY);
    void Focus(bool focused);

    World& _world;
    std::string _canvas;
    PrimaryPointer _pointer;
    glm::vec2 _pixelsPerCss{1};
    Letterbox _box{{1, 1}, 1};
    glm::vec2 _pagePointer{0};
    bool _pagePointerHeld = false;
};

}  // namespace Engine
