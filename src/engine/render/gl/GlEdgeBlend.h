#pragma once
#include <memory>

#include "engine/render/gl/Gl.h"
#include <glm/glm.hpp>

namespace Engine {

class GlProgram;

// Anti-aliasing after drawing: the scene is drawn into a colour texture of
// the game screen's size (with its own depth), then blended along its edges
// into the window. Costs one full-screen pass instead of multisampling.
class GlEdgeBlend {
public:
    GlEdgeBlend();
    ~GlEdgeBlend();
    GlEdgeBlend(const GlEdgeBlend&) = delete;
    GlEdgeBlend& operator=(const GlEdgeBlend&) = delete;

    // Draws into the texture from now on (made again when the size changes).
    void BeginScene(const glm::ivec2& size);
    // Blends the texture into `target` at `viewport` (x, y, width, height).
    void Resolve(GLuint target, const glm::ivec4& viewport);

private:
    std::unique_ptr<GlProgram> _program;
    glm::ivec2 _size{0};
    GLuint _framebuffer = 0, _color = 0, _depth = 0, _emptyArray = 0;
};

}  // namespace Engine
