#pragma once
#include "engine/mesh/deformation/MeshDeformer.h"

namespace Engine {

// Pulls vertices towards its object's position. A vertex at distance d
// within `radius` has the influence (1 − d / radius)^falloff (none beyond);
// it moves towards the centre by min(1, strength × 2 × influence) of its
// distance. So strength 0 leaves it in place, strength 0.5 moves it its
// whole influence of the way, and a growing strength only brings it closer,
// never past the centre. The defaults reach a whole character around its
// middle: at strength 0.5 its head and feet travel some three quarters of
// the way in.
//
// Authored: `_strength`, `_falloff`, `_radius`.
class MagnetDeformer : public MeshDeformer {
public:
    float strength() const { return _strength; }
    void strength(float value) { _strength = value; }
    float falloff() const { return _falloff; }
    void falloff(float value) { _falloff = value; }
    float radius() const { return _radius; }
    void radius(float value) { _radius = value; }

    void Deform(std::span<glm::vec3> worldVertices) const override;
    void Fields(FieldVisitor& v) override;

protected:
    bool CaptureSettings() override;

private:
    struct Settings {
        glm::vec3 centre{0};
        float strength = 0, falloff = 1, radius = 0;
        bool operator==(const Settings&) const = default;
    };

    float _strength = 0;
    float _falloff = 0.5f;
    float _radius = 2.5f;
    Settings _taken;
};

}  // namespace Engine
