#pragma once
#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/app/PrimaryPointer.h"
#include "engine/render/Letterbox.h"

namespace Engine {

class World;

// Hands SDL events to a world: keys and the primary pointer to its Input,
// focus changes to SetFocus, closing to Quit. Mouse and fingers make one
// pointer (PrimaryPointer); touches never arrive a second time as the mouse
// events SDL makes from them. Positions go through the letterbox into
// game-screen pixels.
class SdlEvents {
public:
    enum class Action { None, ToggleFullscreen, Resized };

    explicit SdlEvents(World& world);
    // The window in points, its drawable pixels per point, and where the game screen sits.
    void Layout(const glm::vec2& windowPoints, const glm::vec2& pixelsPerPoint, const Letterbox& box);
    Action Handle(const SDL_Event& event);

private:
    glm::vec2 ToGame(float windowX, float windowY) const;
    glm::vec2 FingerToGame(const SDL_TouchFingerEvent& finger) const;
    void Focus(bool focused);

    World& _world;
    glm::vec2 _windowPoints{1};
    glm::vec2 _pixelsPerPoint{1};
    Letterbox _box{{1, 1}, 1};
    PrimaryPointer _pointer;
};

}  // namespace Engine
