/*
 * Opens an SDL window with a GL context, falling back step by step from multisampled to plain and
 * from desktop GL to GLES. Hints come before SDL_Init and framebuffer attributes before window
 * creation, since later changes would not apply. The object owns the window and the context, and
 * its destructor shuts SDL down as a whole. Size queries come in points and in drawable pixels,
 * which differ on high-DPI screens.
 */
#include "engine/app/sdl/SdlWindow.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace Engine {

namespace {
void ChooseVideoDriver() {
    // A driver set in the environment wins over the offscreen choice.
    if (std::getenv("SDL_VIDEODRIVER")) return;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

SDL_GLContext MakeContext(SDL_Window* window, bool gles) {
    // These attributes are read when the context is created, so they are set anew for each try.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    return SDL_GL_CreateContext(window);
}
}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool vsync, int samples) {
    ChooseVideoDriver();
    // Touches are handled as touches; SDL must not turn them into mouse events or back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL does not start: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Multisampled first; without, where the driver has no such framebuffer.
    std::vector<int> attempts{0};
    // A request for 4 samples gives the attempts 4, then 0; a request for 0 or 1 gives just 0.
    if (samples > 1) attempts.insert(attempts.begin(), samples);
    for (int tried : attempts) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tried > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tried > 1 ? tried : 0);
        _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) continue;
        _context = MakeContext(_window, false);
        // No desktop 3.3 core context: the same window is tried with GLES 3.0.
        if (!_context) {
            _gles = true;
            _context = MakeContext(_window, true);
        }
        if (_context) {
            _samples = tried;
            break;
        }
        // The sample count is part of the window's framebuffer format, so the next attempt needs a
        // new window. It also starts with desktop GL again, hence the reset of _gles.
        SDL_DestroyWindow(_window);
        _window = nullptr;
        _gles = false;
    }
    if (!_window || !_context) {
        // Copied before the cleanup, which could change SDL's error text.
        std::string error = SDL_GetError();
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
        throw std::runtime_error((_window ? "no GL context: " : "no window: ") + error);
    }
    SDL_GL_MakeCurrent(_window, _context);
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent.
    // Interval -1 asks for adaptive vsync; where that is refused, 1 gives the ordinary kind.
    if (!vsync) SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    // Core GLES has no such switch, so it is set on desktop GL only.
    if (_samples && epoxy_is_desktop_gl()) glEnable(GL_MULTISAMPLE);
    Log::Info(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " + std::to_string(_samples) +
              " samples");
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and SDL itself last.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_Quit();
}

bool SdlWindow::softwareRenderer() const {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Without a name the driver counts as hardware. The query needs the context to be current.
    if (!name) return false;
    std::string renderer(name);
    for (const char* known : {"llvmpipe", "softpipe", "Software", "SwiftShader"})
        if (renderer.find(known) != std::string::npos) return true;
    return false;
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::vec2 SdlWindow::pointSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {float(w), float(h)};
}

void SdlWindow::ToggleFullscreen() {
    // The desktop mask includes the plain fullscreen bit, so either kind of fullscreen counts as
    // full and is left.
    bool full = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace Engine
