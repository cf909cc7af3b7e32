#pragma once
#include <string>

#include <emscripten/html5_webgl.h>
#include <glm/glm.hpp>

#include "engine/render/Letterbox.h"

namespace Engine {

// The page's canvas with a WebGL2 context (GLES 3.0) made current. Its
// drawing buffer follows the size the page gives the canvas, in device
// pixels. Throws std::runtime_error when the browser offers no WebGL2.
class BrowserCanvas {
public:
    explicit BrowserCanvas(std::string selector);
    ~BrowserCanvas();
    BrowserCanvas(const BrowserCanvas&) = delete;
    BrowserCanvas& operator=(const BrowserCanvas&) = delete;

    // Matches the drawing buffer to the canvas's size on the page; true when it changed.
    bool Fit();
    // The canvas on the page in CSS pixels, and its drawing buffer in device pixels.
    const glm::vec2& cssSize() const { return _cssSize; }
    const glm::ivec2& drawableSize() const { return _drawableSize; }
    Letterbox Box(float aspect) const { return Letterbox(_drawableSize, aspect); }

private:
    std::string _selector;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    glm::vec2 _cssSize{0};
    glm::ivec2 _drawableSize{0};
};

}  // namespace Engine
