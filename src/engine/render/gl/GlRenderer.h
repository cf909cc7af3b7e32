#pragma once
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace Engine {

class Camera;
class GlEdgeBlend;
class GlMeshCache;
class GlProgram;
class GlShadowMap;
class GlTextureCache;
class Image;
class Light;
class World;

// Draws a world into the current GL context (into the framebuffer bound
// when Render is called): every active camera in depth order (clear, the
// sun's shadow map where the scene asks for shadows, sky, opaque batches,
// blended batches, world quads), then the screen overlay of the quad
// sources, inside the letterbox of the window. With the edge blend on, the
// cameras draw into a texture that is then blended along its edges into the
// window (anti-aliasing without multisampling); the overlay stays sharp.
// Counts its draw calls into Graphics::drawCalls.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(World& world, const Letterbox& box);
    bool edgeBlend() const { return _edgeBlend != nullptr; }
    void edgeBlend(bool on);
    // The game screen (inside the letterbox) as it was last drawn.
    std::unique_ptr<Image> ReadPixels(const Letterbox& box) const;

    static constexpr int ShadowMapSize = 1024;

private:
    // The frame's shadow map as the main camera placed it.
    struct SunShadow {
        bool drawn = false;
        glm::mat4 matrix{1};    // world to shadow map texture space
        float texelWorld = 0;  // one texel in world units
    };
    // What lit meshes of one camera are lit by.
    struct Lighting {
        const Light* light = nullptr;
        glm::vec3 cameraPosition{0};
        SunShadow shadow;
    };
    // Bits of the mesh program's variants (the #defines of its sources).
    enum MeshFeature { Lit = 1, Shadowed = 2, Rim = 4, Textured = 8, Fogged = 16, MeshVariants = 32 };

    // `scene`: the game screen in the framebuffer the cameras draw into.
    void RenderCamera(World& world, const Camera& camera, const glm::ivec4& scene);
    SunShadow DrawSunShadow(World& world, const Camera& camera);
    void DrawShadowMap(const glm::mat4& lightViewProjection, const std::vector<DrawList::Batch>& casters);
    void DrawSky(World& world, const glm::mat4& viewProjection);
    void DrawBatches(World& world, const std::vector<DrawList::Batch>& batches, const glm::mat4& viewProjection,
                     const Lighting& lighting);
    // The mesh program with these features, made on first use.
    GlProgram& MeshProgram(int features);
    // Puts the camera's and the scene's uniforms into a mesh program.
    void SetSceneUniforms(World& world, const GlProgram& program, const glm::mat4& viewProjection,
                          const Lighting& lighting);
    void DrawQuads(const QuadBatch& quads, const glm::mat4& viewProjection);
    // One instanced draw of a batch's mesh with the program in use.
    void DrawInstances(const DrawList::Batch& batch);
    static void UseBlend(BlendMode blend);

    std::array<std::unique_ptr<GlProgram>, MeshVariants> _mesh;
    std::unique_ptr<GlProgram> _sky, _quad, _shadow;
    std::unique_ptr<GlMeshCache> _meshes;
    std::unique_ptr<GlTextureCache> _textures;
    std::unique_ptr<GlShadowMap> _shadowMap;
    std::unique_ptr<GlEdgeBlend> _edgeBlend;
    unsigned _quadArray = 0, _quadBuffer = 0, _emptyArray = 0;
    int _target = 0;       // the framebuffer drawn into
    int _sceneTarget = 0;  // where the cameras draw: the target, or the edge blend's texture
    SunShadow _sunShadow;
    // A camera's interface quads, drawn after the edge blend.
    struct InterfacePass {
        QuadBatch quads;
        glm::mat4 viewProjection;
        glm::ivec4 area;  // in the game screen
    };
    std::vector<InterfacePass> _interface;
    DrawList _list;
    QuadBatch _overlay;
    int _drawCalls = 0;
};

}  // namespace Engine
