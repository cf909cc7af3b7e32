#pragma once
#include <functional>
#include <string>

namespace Engine {

class World;

// Automatic: multisampling where the GL driver draws in hardware, else (a
// software rasterizer, where multisampling costs more than the rest of the
// frame) the edge blend pass; each of them by choice, or none.
enum class AntiAliasing { Automatic, Multisampling, EdgeBlend, None };

struct WindowOptions {
    int width = 540;              // game screen in pixels (portrait)
    int height = 960;
    int frames = -1;              // stop after this many frames; negative: until the window closes
    std::string screenshotPath;   // PNG of the game screen, written after frame screenshotFrame
    int screenshotFrame = 1;
    bool vsync = true;            // adaptive where available, else on
    AntiAliasing antiAliasing = AntiAliasing::Automatic;
    int samples = 4;              // when multisampling; none where the driver has none
    // Scripted runs: called with the frame number (from 1) after the window's
    // events, before the frame; with a fixed frame time (seconds, 0 = real
    // time) a scripted windowed run plays exactly like a headless one.
    std::function<void(int frame)> beforeFrame;
    float fixedFrameTime = 0;
};

// Runs the world in an SDL window (SDL's offscreen driver when there is no
// display) until it quits, the window closes, the frame limit is reached,
// or, without a limit, the screenshot has been written. Returns the frames run.
int RunWindowed(World& world, const WindowOptions& options);

}  // namespace Engine
