#pragma once
#include "engine/render/gl/Gl.h"

namespace Engine {

// A square depth texture with its framebuffer, read in shaders through
// comparison (sampler2DShadow) with linear filtering: every look-up is a
// 2 x 2 filtered test.
class GlShadowMap {
public:
    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    int size() const { return _size; }
    // Draws into the map from now on: its framebuffer and viewport, depth cleared.
    void BeginDrawing() const;
    // Binds the depth texture to a texture unit.
    void Bind(int unit) const;

private:
    int _size;
    GLuint _texture = 0, _framebuffer = 0;
};

}  // namespace Engine
