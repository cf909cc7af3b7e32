#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/mesh/IMeshModifier.h"

namespace Engine {

class Mesh;
class MeshDeformer;

// Bends the mesh of the renderer on its object by its deformers: a skinned
// renderer's pose after skinning (what it draws and what particles emit
// from), or a static renderer's mesh (this component then owns the bent
// copy). The deformation system applies it once a frame, after animation
// and tweens and before particle effects and drawing. Deformers that are
// inactive, disabled or destroyed do not bend; removing this component, or
// its last active deformer, restores the mesh as it was.
//
// Authored: `_recalculateNormals` (normals made again from the bent
// triangles; off keeps them as skinned).
class DeformableMesh : public Component, public IMeshModifier {
public:
    bool recalculateNormals() const override { return _recalculateNormals; }
    void recalculateNormals(bool value);
    void AddDeformer(MeshDeformer* deformer, bool active = true);
    void RemoveDeformer(MeshDeformer* deformer);
    void SetDeformerActive(MeshDeformer* deformer, bool active);
    // Deformers added and still alive.
    std::vector<MeshDeformer*> deformers() const;

    // Takes the deformers' settings for this frame and bends the mesh now;
    // called by the deformation system.
    void Apply();

    uint64_t modifierVersion() const override { return _version; }
    void Modify(std::vector<glm::vec3>& worldVertices) const override;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    struct Entry {
        Ref<MeshDeformer> deformer;
        bool active;
    };
    struct Taken {
        Ref<MeshDeformer> deformer;
        uint64_t settingsVersion;
        bool operator==(const Taken& other) const {
            return deformer == other.deformer && settingsVersion == other.settingsVersion;
        }
    };

    void ApplyToStaticMesh();
    void RestoreStaticMesh();

    bool _recalculateNormals = true;
    std::vector<Entry> _entries;
    std::vector<Taken> _taken;   // the deformers that bend, as of the last Apply
    std::vector<Taken> _taking;  // kept between frames so that taking them allocates nothing
    uint64_t _version = 1;
    // Static renderers: the authored mesh, the bent copy (owned by the filter) and what it was made for.
    Ref<Mesh> _original;
    Ref<Mesh> _bent;
    uint64_t _bentFor = 0;
    glm::mat4 _bentPlacement{0};
};

}  // namespace Engine
