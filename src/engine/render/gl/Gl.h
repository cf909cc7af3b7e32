#pragma once

// The OpenGL API of the back end: epoxy's dispatch on the desktop (GL 3.3
// core or GLES 3.0), the browser's WebGL2 (GLES 3.0) under emscripten.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Gl {

// Desktop GL speaks GLSL 3.30, GLES 3.0 and WebGL2 GLSL ES 3.00.
inline bool IsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace Engine::Gl
