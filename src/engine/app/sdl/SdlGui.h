#pragma once
#include <SDL.h>

#include "engine/imgui/GuiPass.h"

namespace Engine {

class SdlWindow;
class World;

// The GUI pass in a window: Dear ImGui's SDL2 back end feeds it the mouse
// and keys, its OpenGL 3 back end draws it over the whole window.
class SdlGui {
public:
    explicit SdlGui(const SdlWindow& window);
    ~SdlGui();
    SdlGui(const SdlGui&) = delete;
    SdlGui& operator=(const SdlGui&) = delete;

    void Handle(const SDL_Event& event);
    // Runs the components' OnGUI and draws the result.
    void Draw(World& world, float deltaTime);

private:
    const SdlWindow& _window;
    GuiPass _pass;
};

}  // namespace Engine
