#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace Engine {

class Camera;
class GlMeshCache;
class GlProgram;
class GlTextureCache;
class Image;
class World;

// Draws a world into the current GL context: every active camera in depth
// order (clear, sky, opaque batches, blended batches, world quads), then the
// screen overlay of the quad sources, inside the letterbox of the window.
// Counts its draw calls into Graphics::drawCalls.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(World& world, const Letterbox& box);
    // The game screen (inside the letterbox) as it was last drawn.
    std::unique_ptr<Image> ReadPixels(const Letterbox& box) const;

private:
    void RenderCamera(World& world, const Camera& camera, const Letterbox& box);
    void DrawSky(World& world, const glm::mat4& viewProjection);
    void DrawBatches(World& world, const std::vector<DrawList::Batch>& batches, const glm::mat4& viewProjection);
    void DrawQuads(const QuadBatch& quads, const glm::mat4& viewProjection);

    std::unique_ptr<GlProgram> _mesh, _sky, _quad;
    std::unique_ptr<GlMeshCache> _meshes;
    std::unique_ptr<GlTextureCache> _textures;
    unsigned _quadArray = 0, _quadBuffer = 0, _emptyArray = 0;
    DrawList _list;
    QuadBatch _overlay;
    int _drawCalls = 0;
};

}  // namespace Engine
