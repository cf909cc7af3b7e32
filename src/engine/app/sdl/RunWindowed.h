#pragma once
#include <string>

namespace Engine {

class World;

struct WindowOptions {
    int width = 540;              // game screen in pixels (portrait)
    int height = 960;
    int frames = -1;              // stop after this many frames; negative: until the window closes
    std::string screenshotPath;   // PNG of the game screen, written after frame screenshotFrame
    int screenshotFrame = 1;
    bool vsync = true;            // adaptive where available, else on
};

// Runs the world in an SDL window (SDL's offscreen driver when there is no
// display) until it quits, the window closes, the frame limit is reached,
// or, without a limit, the screenshot has been written. Returns the frames run.
int RunWindowed(World& world, const WindowOptions& options);

}  // namespace Engine
