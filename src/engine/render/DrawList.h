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
// scenery scatters add all their copies to their batch. Copies outside the
// camera's view are left out (a sphere round each mesh's bounds); the sun's
// casters are picked from all opaque copies by the shadow map's own view.
// Headless: the GL back end only executes it.
class DrawList {
public:
    struct Batch {
        const Mesh* mesh;
        const Material* material;
        std::vector<glm::mat4> instances;  // local-to-world matrices
        // A closed body (a skinned character): its faces turned from a view
        // are hidden behind its others, so they need not be drawn for the sun.
        bool closed = false;
    };

    void Build(World& world, const Camera& camera);
    // The opaque copies inside a view (e.g. the sun's, for its shadow map),
    // batched as opaque() is; sky materials cast nothing.
    const std::vector<Batch>& Casters(const glm::mat4& viewProjection);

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
    // A batch's copies before culling, each with its bounding sphere.
    struct Candidates {
        const Mesh* mesh;
        const Material* material;
        std::vector<glm::mat4> instances;
        std::vector<glm::vec4> spheres;  // centre, radius
        bool closed;
    };
    void Gather(World& world, const Camera& camera);
    void AddParticles(World& world, const Camera& camera);

    std::vector<Candidates> _opaqueCandidates;
    std::vector<Candidates> _transparentCandidates;
    std::vector<Batch> _casters;
    std::vector<Batch> _opaque;
    std::vector<Batch> _transparent;
    QuadBatch _quads;
    QuadBatch _interface;
};

}  // namespace Engine
