#pragma once

namespace Engine {

class Camera;
class QuadBatch;

// Something that draws quads every frame: canvases, particle effects. It
// registers with Graphics (AddQuadSource) while enabled.
class IQuadSource {
public:
    virtual ~IQuadSource() = default;
    // Among sources, lower paints first (below).
    virtual int quadOrder() const { return 0; }
    // Called once for every camera that draws (world-space quads, tested
    // against the scene's depth, blended), and once with a null camera for
    // the screen overlay (pixels of the game screen, origin bottom left,
    // painted over everything in order).
    virtual void DrawQuads(QuadBatch& batch, const Camera* camera) = 0;
};

}  // namespace Engine
