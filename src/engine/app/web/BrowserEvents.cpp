/*
 * Registers browser callbacks and turns them into pointer, key and focus calls on the world. Each
 * static callback gets the object back through the user data pointer, so the object must stay at
 * one address while registered. Touch and mouse positions pass through ToGame, which relies on the
 * last Layout call. A callback's return value decides whether the browser's default action is
 * suppressed.
 */
#include "engine/app/web/BrowserEvents.h"

#include <cstring>

#include "engine/app/KeyNames.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {
// Keys the browser keeps for itself: reload, full screen, developer tools,
// and anything with a modifier (copy, close tab, ...).
bool BrowserKeepsKey(const EmscriptenKeyboardEvent& e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return true;
    // The codes name physical keys and do not depend on the keyboard layout.
    return std::strcmp(e.code, "F5") == 0 || std::strcmp(e.code, "F11") == 0 || std::strcmp(e.code, "F12") == 0;
}
}  // namespace

BrowserEvents::BrowserEvents(World& world, std::string canvas)
    : _world(world), _canvas(std::move(canvas)), _pointer(world.System<Input>()) {
    const char* target = _canvas.c_str();
    // Touch and mouse handlers sit on the canvas, so presses that start elsewhere on the page are
    // not taken as game input.
    emscripten_set_touchstart_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, &OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(target, this, EM_TRUE, &OnMouse);
    // Keys are listened for on the window, so they arrive without the canvas having keyboard
    // focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &OnVisibility);
    emscripten_set_beforeunload_callback(this, &OnUnload);
}

BrowserEvents::~BrowserEvents() {
    const char* target = _canvas.c_str();
    // A null callback removes the handler. Without this the browser would go on calling with a
    // pointer to a destroyed object.
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
}

void BrowserEvents::Layout(const glm::vec2& pixelsPerCss, const Letterbox& box) {
    _pixelsPerCss = pixelsPerCss;
    _box = box;
}

glm::vec2 BrowserEvents::ToGame(long canvasX, long canvasY) {
    // Stores the CSS position before converting it, which is why this method is not const. At 2
    // pixels per CSS pixel, (100, 40) goes to the letterbox as (200, 80).
    _pagePointer = glm::vec2(float(canvasX), float(canvasY));
    return _box.ToGame(_pagePointer * _pixelsPerCss);
}

void BrowserEvents::Focus(bool focused) {
    // Hiding and unloading can both report a loss when a tab closes; a world already without focus
    // is not told again.
    if (_world.focused() != focused) _world.SetFocus(focused);
}

EM_BOOL BrowserEvents::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& events = *static_cast<BrowserEvents*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that merely rest on the screen; only those this event is
        // about are handled.
        if (!touch.isChanged) continue;
        glm::vec2 position = events.ToGame(touch.targetX, touch.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: events._pointer.FingerDown(touch.identifier, position); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: events._pointer.FingerMove(touch.identifier, position); break;
            // Touch end and touch cancel both land here, so a touch the system takes away still
            // releases the pointer.
            default: events._pointer.FingerUp(touch.identifier, position); break;
        }
    }
    // Asked of Input after the event is applied, so a second finger that PrimaryPointer ignored
    // does not change the held state.
    events._pagePointerHeld = events._world.System<Input>().pointerHeld();
    return EM_TRUE;
}

EM_BOOL BrowserEvents::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& events = *static_cast<BrowserEvents*>(self);
    // Button 0 is the left one. Moves skip the test because their button field names no pressed
    // button; other buttons are left to the page.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
    glm::vec2 position = events.ToGame(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: events._pointer.MouseDown(position); break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: events._pointer.MouseMove(position); break;
        default: events._pointer.MouseUp(position); break;
    }
    // Read back as in OnTouch, so both devices report one held state.
    events._pagePointerHeld = events._world.System<Input>().pointerHeld();
    return EM_TRUE;
}

EM_BOOL BrowserEvents::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& events = *static_cast<BrowserEvents*>(self);
    // Tested before anything reaches Input, so a shortcut such as Ctrl+C does not press C in the
    // game.
    if (BrowserKeepsKey(*event)) return EM_FALSE;
    Input& input = events._world.System<Input>();
    std::string name = KeyNames::FromDomCode(event->code);
    if (type == EMSCRIPTEN_EVENT_KEYUP) input.KeyUp(name);
    else if (!event->repeat) input.KeyDown(name);
    return EM_TRUE;
}

EM_BOOL BrowserEvents::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    // The event tells whether the page is hidden, the opposite of focus, hence the negation.
    static_cast<BrowserEvents*>(self)->Focus(!event->hidden);
    return EM_FALSE;
}

const char* BrowserEvents::OnUnload(int, const void*, void* self) {
    // The page may be gone after this handler, so the focus loss is delivered synchronously here.
    static_cast<BrowserEvents*>(self)->Focus(false);
    return nullptr;  // no "leave this page?" question
}

}  // namespace Engine
