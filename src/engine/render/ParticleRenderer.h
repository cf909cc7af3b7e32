#pragma once
#include "engine/mesh/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct Particle;

// Authored as integers: 0 camera-facing quads, 1 quads stretched along the
// particle's motion (streaks, rain, bolts), 2 a mesh per particle.
enum class ParticleRenderMode { Billboard, Stretched, Mesh };

// How the particle effect on the same scene object looks. Quads (billboard
// and stretched) carry this material's texture, tinted by the material's
// colour and each particle's colour, blended by the material's blend mode
// (alpha-blended particles are sorted far to near). An effect without one
// draws plain quads in its particles' colours.
//
// Stretched quads are the particle's size wide and size × `_lengthScale` +
// speed × `_speedScale` long, from the particle back along its velocity.
// A texture sheet of `_sheetFrames` frames side by side plays at
// `_sheetFps` frames per second from each particle's birth (0: once over its
// life), so bats can flap.
//
// Mesh particles draw `_mesh` (or the standard `_primitive`) with the
// material, scaled by the particle's size, with its +y axis along the
// particle's velocity (upright while it has none) and turned about that axis
// by the particle's rotation: arrows fly tip first, swords strike point
// down. They take the material's colour; their size carries their life.
class ParticleRenderer : public Renderer {
public:
    ParticleRenderMode renderMode() const { return _renderMode; }
    void renderMode(ParticleRenderMode value) { _renderMode = value; }
    float lengthScale() const { return _lengthScale; }
    void lengthScale(float value) { _lengthScale = value; }
    float speedScale() const { return _speedScale; }
    void speedScale(float value) { _speedScale = value; }
    int sheetFrames() const { return _sheetFrames; }
    void sheetFrames(int value) { _sheetFrames = value; }
    float sheetFps() const { return _sheetFps; }
    void sheetFps(float value) { _sheetFps = value; }
    Mesh* mesh() const;
    void mesh(Mesh* value) { _mesh = value; }
    void primitive(PrimitiveType type) { _primitive = type; }

    // The texture rectangle (u0, v0, u1, v1) of the sheet frame `particle` shows.
    glm::vec4 SheetRect(const Particle& particle) const;
    // Where a mesh particle at world point `centre` with world `velocity` stands.
    glm::mat4 MeshPlacement(const Particle& particle, const glm::vec3& centre, const glm::vec3& velocity) const;

    void Fields(FieldVisitor& v) override;

private:
    ParticleRenderMode _renderMode = ParticleRenderMode::Billboard;
    float _lengthScale = 1;
    float _speedScale = 0;
    int _sheetFrames = 1;
    float _sheetFps = 0;
    Ref<Mesh> _mesh;
    PrimitiveType _primitive = PrimitiveType::None;
};

}  // namespace Engine
