#pragma once
#include <string>

namespace Engine {

class World;

struct BrowserOptions {
    std::string canvas = "#canvas";  // CSS selector of the page's canvas
    int width = 540;                 // the game screen's shape (portrait), letterboxed into the canvas
    int height = 960;
};

// Runs the world on the page: each of the browser's animation frames is one
// world frame at the real frame time (clamped as on the desktop) on a WebGL2
// context of the canvas, until the world quits. Returns at once; the world
// must outlive the page. Throws std::runtime_error without WebGL2.
//
// The page reads frames back through functions it may call: engine_frames()
// counts the frames run; engine_layout() describes, as JSON, the canvas in
// CSS pixels ("css": [w, h]), its drawing buffer ("pixels": [w, h]) and the
// game screen in it ("viewport": [x, y, w, h] from the bottom left);
// engine_capture_frame(path) writes the game screen of the next frame to
// `path` (PNG) and its pixels, bottom row first, to `path`.rgba, then calls
// Module.onFrameCaptured(width, height). The first frame drawn calls
// Module.onFirstFrame().
void RunInBrowser(World& world, const BrowserOptions& options);

}  // namespace Engine

extern "C" int engine_frames();
