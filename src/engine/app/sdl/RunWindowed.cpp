/*
 * Drives a world's frames in an SDL window. Each turn of the loop polls events into the GUI, Input
 * and the window, calls the script hook, steps the world, saves a picture if one is due, and
 * swaps. Drawing is handed to the world as a presenter callback that shares the letterbox and the
 * frame time with the loop by reference, so both are set before World::Frame runs.
 */
#include "engine/app/sdl/RunWindowed.h"

#include <optional>
#include <stdexcept>

#include <epoxy/gl.h>

#include "engine/app/FrameClock.h"
#include "engine/app/sdl/SdlEvents.h"
#include "engine/app/sdl/SdlGui.h"
#include "engine/app/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine {

int RunWindowed(World& world, const WindowOptions& options) {
    if (options.width <= 0 || options.height <= 0) throw std::invalid_argument("window size must be positive");
    if (Content* content = world.FindSystem<Content>()) Image::contentRoot(content->root());
    const float aspect = float(options.width) / float(options.height);
    std::optional<SdlWindow> made;
    const bool multisample = options.antiAliasing == AntiAliasing::Multisampling;
    made.emplace("Spellpath", options.width, options.height, options.vsync, multisample ? options.samples : 0);
    // Automatic can only ask for the renderer's name once a context exists, so the first window is
    // made without samples. On hardware it is replaced by a multisampled one; the old one goes
    // first because its destructor shuts SDL down.
    if (options.antiAliasing == AntiAliasing::Automatic && !made->softwareRenderer()) {
        made.reset();
        made.emplace("Spellpath", options.width, options.height, options.vsync, options.samples);
    }
    SdlWindow& window = *made;
    GlRenderer renderer;
    // Zero samples under Automatic covers both a software renderer and a hardware driver that
    // refused multisampling. Multisampling chosen by name gets no edge blend when it is refused.
    renderer.edgeBlend(options.antiAliasing == AntiAliasing::EdgeBlend ||
                       (options.antiAliasing == AntiAliasing::Automatic && window.samples() == 0));
    SdlGui gui(window);
    SdlEvents events(world);

    Letterbox box = window.Box(aspect);
    auto layout = [&] {
        box = window.Box(aspect);
        glm::vec2 points = window.pointSize();
        glm::vec2 pixels(window.drawableSize());
        // A 540x960 point window with a 1080x1920 drawable gives 2 pixels per point. The lower
        // bound of 1 avoids dividing by a zero window size.
        events.Layout(points, pixels / glm::max(points, glm::vec2(1)), box);
        world.System<Input>().screenSize(glm::vec2(box.size()));
    };
    // Must run before the first event, since SdlEvents starts with a placeholder 1x1 letterbox.
    layout();

    float frameTime = 0;
    world.presenter([&] {
        renderer.Render(world, box);
        gui.Draw(world, frameTime);
    });

    auto now = [] { return SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency()); };
    FrameClock clock(now());
    const double started = now();
    long long drawCalls = 0;
    int frames = 0;
    while (!world.quitRequested()) {
        // Comes before polling, so that this turn's events belong to the frame about to run.
        world.System<Input>().BeginFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            gui.Handle(event);
            switch (events.Handle(event)) {
                case SdlEvents::Action::ToggleFullscreen: window.ToggleFullscreen(); break;
                case SdlEvents::Action::Resized: layout(); break;
                case SdlEvents::Action::None: break;
            }
        }
        // The hook gets the number this frame will have after the increment below, so hook call 5
        // precedes the frame that screenshotFrame 5 saves.
        if (options.beforeFrame) options.beforeFrame(frames + 1);
        if (world.quitRequested()) break;
        frameTime = clock.Tick(SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency()));
        if (options.fixedFrameTime > 0) frameTime = options.fixedFrameTime;
        world.Frame(frameTime);
        ++frames;
        drawCalls += world.System<Graphics>().drawCalls();
        bool shot = !options.screenshotPath.empty() && frames == options.screenshotFrame;
        if (shot) {
            // Read before the swap, because the back buffer's contents are undefined afterwards.
            if (renderer.ReadPixels(box)->SavePng(options.screenshotPath))
                Log::Info("screenshot: " + options.screenshotPath);
            else
                Log::Error("screenshot: cannot write " + options.screenshotPath);
        }
        window.Swap();
        if (options.frames >= 0 && frames >= options.frames) break;
        // A screenshot ends only runs without a limit: with screenshotFrame 3 and frames 10, the
        // run goes on to frame 10.
        if (shot && options.frames < 0) break;
    }
    double seconds = now() - started;
    if (frames > 0)
        Log::Info("frames: " + std::to_string(frames) + " in " + std::to_string(seconds) + " s, " +
                  std::to_string(seconds > 0 ? frames / seconds : 0) + " fps, " +
                  std::to_string(double(drawCalls) / frames) + " draw calls per frame");
    // The callback refers to locals of this function, so it is taken back before they go out of
    // scope.
    world.presenter(nullptr);
    // A run ended by the frame limit or the screenshot has not told the world to quit yet.
    if (!world.quitRequested()) world.Quit();
    return frames;
}

}  // namespace Engine
