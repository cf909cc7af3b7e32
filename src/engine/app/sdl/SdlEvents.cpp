/*
 * Translates SDL events into calls on the world, its Input and the shared pointer. What only the
 * window can do, such as a fullscreen switch or a new layout, is returned as an Action for the
 * caller to carry out. Positions depend on the last Layout call, so the caller repeats it after
 * each Resized.
 */
#include "engine/app/sdl/SdlEvents.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

SdlEvents::SdlEvents(World& world) : _world(world), _pointer(world.System<Input>()) {}

void SdlEvents::Layout(const glm::vec2& windowPoints, const glm::vec2& pixelsPerPoint, const Letterbox& box) {
    _windowPoints = windowPoints;
    _pixelsPerPoint = pixelsPerPoint;
    _box = box;
}

glm::vec2 SdlEvents::ToGame(float windowX, float windowY) const {
    // Scales points to drawable pixels before the letterbox sees them: (100, 50) at 2 pixels per
    // point becomes (200, 100).
    return _box.ToGame(glm::vec2(windowX, windowY) * _pixelsPerPoint);
}

glm::vec2 SdlEvents::FingerToGame(const SDL_TouchFingerEvent& finger) const {
    // SDL gives finger positions as fractions of the window, so x 0.5 in a window 540 points wide
    // is 270.
    return ToGame(finger.x * _windowPoints.x, finger.y * _windowPoints.y);
}

void SdlEvents::Focus(bool focused) {
    // Forwards changes only, so a repeated event does not trigger SetFocus twice.
    if (_world.focused() != focused) _world.SetFocus(focused);
}

SdlEvents::Action SdlEvents::Handle(const SDL_Event& e) {
    Input& input = _world.System<Input>();
    switch (e.type) {
        case SDL_QUIT: _world.Quit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Focus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Focus(false); break;
                case SDL_WINDOWEVENT_CLOSE: _world.Quit(); break;
                // SDL sends this for size changes made by the program as well as by the user, so a
                // fullscreen switch also leads to a new layout.
                case SDL_WINDOWEVENT_SIZE_CHANGED: return Action::Resized;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            // F11 presses never reach Input as a key down. Repeats are dropped too, or holding the
            // key would flip the window back and forth.
            if (e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) return Action::ToggleFullscreen;
                break;
            }
            // The system's auto-repeat is left out, so a held key counts as one press.
            if (!e.key.repeat) input.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP: input.KeyUp(SDL_GetKeyName(e.key.keysym.sym)); break;
        case SDL_MOUSEBUTTONDOWN:
            // Events SDL derives from touches carry this mouse id; the finger cases below already
            // handle those touches.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _pointer.MouseDown(ToGame(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            _pointer.MouseMove(ToGame(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _pointer.MouseUp(ToGame(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN: _pointer.FingerDown(e.tfinger.fingerId, FingerToGame(e.tfinger)); break;
        case SDL_FINGERMOTION: _pointer.FingerMove(e.tfinger.fingerId, FingerToGame(e.tfinger)); break;
        case SDL_FINGERUP: _pointer.FingerUp(e.tfinger.fingerId, FingerToGame(e.tfinger)); break;
        default: break;
    }
    return Action::None;
}

}  // namespace Engine
