/*
 * Drives a world from the browser's animation callbacks and lets the page's scripts query it.
 * RunInBrowser builds one BrowserLoop, kept in `running`, and registers a callback that calls its
 * Frame. The world draws through the presenter that the loop installs, while Layout keeps renderer
 * box, pointer mapping and input screen size in step with the canvas. The exported C functions at
 * the end reach the same loop through `running` and tolerate its absence.
 */
#include "engine/app/web/RunInBrowser.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "engine/app/FrameClock.h"
#include "engine/app/web/BrowserCanvas.h"
#include "engine/app/web/BrowserEvents.h"
#include "engine/app/web/BrowserGui.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine {

namespace {

double Seconds() { return emscripten_get_now() / 1000.0; }

// What lives between the browser's frames.
class BrowserLoop {
public:
    BrowserLoop(World& world, const BrowserOptions& options)
        : _world(world),
          _aspect(float(options.width) / float(options.height)),
          _canvas(options.canvas),
          _events(world, options.canvas),
          _clock(Seconds()) {
        // The first layout comes before any frame, so the presenter and the events start with a
        // real box instead of the placeholder.
        Layout();
        _world.presenter([this] {
            _renderer.Render(_world, _box);
            _gui.Draw(_world, _canvas.cssSize(), PixelsPerCss(), _events.pagePointer(), _events.pagePointerHeld(),
                      _frameTime);
        });
        // Events arrive between frames; each frame sees those since the one before.
        _world.System<Input>().BeginFrame();
    }

    // The presenter captures `this`, so it is taken off the world before the members it uses are
    // destroyed.
    ~BrowserLoop() { _world.presenter(nullptr); }

    void Frame() {
        // A resized canvas is laid out before the world runs, so input and drawing agree on the
        // size within this frame.
        if (_canvas.Fit()) Layout();
        _frameTime = _clock.Tick(Seconds());
        _world.Frame(_frameTime);
        ++_frames;
        // Pixels are read before control returns to the browser, since a WebGL drawing buffer need
        // not survive compositing.
        if (!_capturePath.empty()) Capture();
        _world.System<Input>().BeginFrame();
        if (_frames == 1) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
        // Only the callbacks stop here; `running` stays, so the page can still ask for the frame
        // count and layout.
        if (_world.quitRequested()) emscripten_cancel_main_loop();
    }

    int frames() const { return _frames; }
    std::string LayoutJson() const {
        glm::ivec4 v = _box.viewport();
        glm::vec2 css = _canvas.cssSize();
        glm::ivec2 pixels = _canvas.drawableSize();
        nlohmann::json layout = {{"css", {css.x, css.y}}, {"pixels", {pixels.x, pixels.y}}, {"viewport", {v.x, v.y, v.z, v.w}}};
        return layout.dump();
    }
    // An empty path means no capture is wanted; a second request before the next frame replaces
    // the first.
    void CaptureNextFrame(std::string path) { _capturePath = std::move(path); }

private:
    // A 1080-pixel buffer across 540 CSS pixels gives 2. The lower bound of 1 avoids dividing by
    // zero while the canvas has no size.
    glm::vec2 PixelsPerCss() const { return glm::vec2(_canvas.drawableSize()) / glm::max(_canvas.cssSize(), glm::vec2(1)); }

    void Layout() {
        _box = _canvas.Box(_aspect);
        _events.Layout(PixelsPerCss(), _box);
        _world.System<Input>().screenSize(glm::vec2(_box.size()));
    }

    void Capture() {
        std::unique_ptr<Image> image = _renderer.ReadPixels(_box);
        std::ofstream raw(_capturePath + ".rgba", std::ios::binary);
        raw.write(reinterpret_cast<const char*>(image->pixels().data()), std::streamsize(image->pixels().size()));
        if (!raw || !image->SavePng(_capturePath)) Log::Error("capture: cannot write " + _capturePath);
        _capturePath.clear();
        EM_ASM({ if (Module.onFrameCaptured) Module.onFrameCaptured($0, $1); }, image->width(), image->height());
    }

    World& _world;
    float _aspect;
    BrowserCanvas _canvas;
    GlRenderer _renderer;
    BrowserGui _gui;
    BrowserEvents _events;
    FrameClock _clock;
    Letterbox _box{{1, 1}, 1};
    // Kept as a member because the presenter takes no arguments, yet the GUI needs the same time
    // step as the world.
    float _frameTime = 0;
    int _frames = 0;
    std::string _capturePath;
};

std::unique_ptr<BrowserLoop> running;

}  // namespace

void RunInBrowser(World& world, const BrowserOptions& options) {
    // Checked before the loop is built, as its constructor divides width by height.
    if (options.width <= 0 || options.height <= 0) throw std::invalid_argument("game screen size must be positive");
    if (Content* content = world.FindSystem<Content>()) Image::contentRoot(content->root());
    running = std::make_unique<BrowserLoop>(world, options);
    // A rate of 0 follows the browser's animation frames, and false makes the call return.
    // `running` must be set by then, because the callback uses it unchecked.
    emscripten_set_main_loop([] { running->Frame(); }, 0, false);
}

}  // namespace Engine

extern "C" {

EMSCRIPTEN_KEEPALIVE int engine_frames() { return Engine::running ? Engine::running->frames() : 0; }

EMSCRIPTEN_KEEPALIVE const char* engine_layout() {
    // Static, so the returned pointer stays valid after the return, until the next call rewrites
    // the text.
    static std::string text;
    text = Engine::running ? Engine::running->LayoutJson() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void engine_capture_frame(const char* path) {
    if (Engine::running) Engine::running->CaptureNextFrame(path);
}

}
