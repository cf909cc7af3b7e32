#include "engine/app/sdl/SdlEvents.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

SdlEvents::SdlEvents(World& world) : _world(world) {}

void SdlEvents::Layout(const glm::vec2& windowPoints, const glm::vec2& pixelsPerPoint, const Letterbox& box) {
    _windowPoints = windowPoints;
    _pixelsPerPoint = pixelsPerPoint;
    _box = box;
}

glm::vec2 SdlEvents::ToGame(float windowX, float windowY) const {
    return _box.ToGame(glm::vec2(windowX, windowY) * _pixelsPerPoint);
}

void SdlEvents::Focus(bool focused) {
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
                case SDL_WINDOWEVENT_SIZE_CHANGED: return Action::Resized;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) return Action::ToggleFullscreen;
                break;
            }
            if (!e.key.repeat) input.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP: input.KeyUp(SDL_GetKeyName(e.key.keysym.sym)); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _fingerHeld) break;
            _mouseHeld = true;
            input.PointerDown(ToGame(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || _fingerHeld) break;
            input.PointerMove(ToGame(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseHeld) break;
            _mouseHeld = false;
            input.PointerUp(ToGame(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
            if (_fingerHeld || _mouseHeld) break;
            _fingerHeld = true;
            _finger = e.tfinger.fingerId;
            input.PointerDown(ToGame(e.tfinger.x * _windowPoints.x, e.tfinger.y * _windowPoints.y));
            break;
        case SDL_FINGERMOTION:
            if (!_fingerHeld || e.tfinger.fingerId != _finger) break;
            input.PointerMove(ToGame(e.tfinger.x * _windowPoints.x, e.tfinger.y * _windowPoints.y));
            break;
        case SDL_FINGERUP:
            if (!_fingerHeld || e.tfinger.fingerId != _finger) break;
            _fingerHeld = false;
            input.PointerUp(ToGame(e.tfinger.x * _windowPoints.x, e.tfinger.y * _windowPoints.y));
            break;
        default: break;
    }
    return Action::None;
}

}  // namespace Engine
