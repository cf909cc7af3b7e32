/*
 * Creates a WebGL2 context on a page's canvas and keeps the drawing buffer at the canvas's
 * displayed size. The constructor calls Fit once, so the sizes are valid from the start; later
 * calls tell the caller when a new layout is due.
 */
#include "engine/app/web/BrowserCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

BrowserCanvas::BrowserCanvas(std::string selector) : _selector(std::move(selector)) {
    EmscriptenWebGLContextAttributes attributes;
    // Fills in every default first, so the fields not set below are defined.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // the page never shows through the game
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    _context = emscripten_webgl_create_context(_selector.c_str(), &attributes);
    // Emscripten reports failure as zero or a negative handle.
    if (_context <= 0) throw std::runtime_error("no WebGL2 context on " + _selector);
    emscripten_webgl_make_context_current(_context);
    Fit();
    Log::Info(std::string("canvas: WebGL2, ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

BrowserCanvas::~BrowserCanvas() { emscripten_webgl_destroy_context(_context); }

bool BrowserCanvas::Fit() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(_selector.c_str(), &width, &height);
    double ratio = emscripten_get_device_pixel_ratio();
    // A side of 411 CSS pixels at ratio 2.625 is 1078.875 and rounds to 1079. The minimum of 1
    // keeps a hidden or collapsed canvas from getting an empty buffer.
    glm::ivec2 pixels(std::max(1, int(std::lround(width * ratio))), std::max(1, int(std::lround(height * ratio))));
    _cssSize = glm::vec2(float(width), float(height));
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // is left alone. The CSS size above is stored either way, as it can change while the pixel
    // size does not.
    if (pixels == _drawableSize) return false;
    _drawableSize = pixels;
    emscripten_set_canvas_element_size(_selector.c_str(), pixels.x, pixels.y);
    return true;
}

}  // namespace Engine
