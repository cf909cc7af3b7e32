#pragma once
#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/render/Letterbox.h"

namespace Engine {

class World;

// Hands SDL events to a world: keys and the primary pointer to its Input,
// focus changes to SetFocus, closing to Quit. The mouse acts as the finger;
// of several fingers only the first one down is the pointer, tracked by its
// id, and touches never arrive a second time as the mouse events SDL makes
// from them. Positions go through the letterbox into game-screen pixels.
class SdlEvents {
public:
    enum class Action { None, ToggleFullscreen, Resized };

    explicit SdlEvents(World& world);
    // The window in points, its drawable pixels per point, and where the game screen sits.
    void Layout(const glm::vec2& windowPoints, const glm::vec2& pixelsPerPoint, const Letterbox& box);
    Action Handle(const SDL_Event& event);

private:
    glm::vec2 ToGame(float windowX, float windowY) const;
    void Focus(bool focused);

    World& _world;
    glm::vec2 _windowPoints{1};
    glm::vec2 _pixelsPerPoint{1};
    Letterbox _box{{1, 1}, 1};
    bool _mouseHeld = false;
    bool _fingerHeld = false;
    SDL_FingerID _finger = 0;
};

}  // namespace Engine
