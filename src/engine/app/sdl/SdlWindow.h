#pragma once
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/render/Letterbox.h"

namespace Engine {

// An SDL window with a GL context (3.3 core, else GLES 3.0), vsync adaptive
// where available, else on, and a multisampled framebuffer of `samples`
// samples where the driver offers one (else none: samples() says which).
// With no display it uses SDL's offscreen driver. Throws std::runtime_error
// when no window or context can be made.
class SdlWindow {
public:
    SdlWindow(const std::string& title, int width, int height, bool vsync, int samples = 0);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return _window; }
    SDL_GLContext context() const { return _context; }
    bool gles() const { return _gles; }
    int samples() const { return _samples; }
    // Whether the GL driver rasterizes on the processor (llvmpipe, softpipe and the like).
    bool softwareRenderer() const;
    glm::ivec2 drawableSize() const;
    glm::vec2 pointSize() const;
    // Where a game screen of `aspect` sits in the drawable area.
    Letterbox Box(float aspect) const { return Letterbox(drawableSize(), aspect); }
    void ToggleFullscreen();
    void Swap() { SDL_GL_SwapWindow(_window); }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _gles = false;
    int _samples = 0;
};

}  // namespace Engine
