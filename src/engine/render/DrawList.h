#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/QuadBatch.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class World;

// What one camera draws this frame, batched by material: every renderer
// that shares a material and a mesh becomes one instanced batch. Skinned
// meshes are batches of their own (their posed mesh, in world space);
// scenery scatters add all their copies to their batch.
// Headless: the GL back end only executes it.
class DrawList {
public:
    struct Batch {
        const Mesh* mesh;
        const Material* material;
        std::vector<glm::mat4> instances;  // local-to-world matrices
    };

    void Build(World& world, const Camera& camera);

    // Opaque batches, the one with the nearest instance first.
    const std::vector<Batch>& opaque() const { return _opaque; }
    // Blended batches, farthest first.
    const std::vector<Batch>& transparent() const { return _transparent; }
    // Sprites (farthest first) and particles as camera-facing quads.
    const QuadBatch& quads() const { return _quads; }
    // The quad sources' quads for this camera (world and camera canvases).
    const QuadBatch& interfaceQuads() const { return _interface; }
    // Calls this list costs: one per batch and per run of quads.
    int drawCalls() const;

private:
    void AddParticles(World& world, const Camera& camera);

    std::vector<Batch> _opaque;
    std::vector<Batch> _transparent;
    QuadBatch _quads;
    QuadBatch _interface;
};

}  // namespace Engine
