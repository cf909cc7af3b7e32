#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/effects/IMeshSurface.h"
#include "engine/mesh/IMeshModifier.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

// A mesh weighted rigidly to the parts of a model: each vertex follows one
// part (`Mesh::boneIndices`, an index into `_bones`). The mesh is authored in
// this object's space with the parts in their rest pose as they stand when
// the renderer is created (or when Bind is called); later it follows the
// parts' current pose. Vertices without a part follow this object.
class SkinnedMeshRenderer : public Renderer, public IMeshSurface {
public:
    Mesh* sharedMesh() const { return _mesh.get(); }
    void sharedMesh(Mesh* mesh) { _mesh = mesh; }
    std::vector<Transform*> bones() const;
    void bones(const std::vector<Transform*>& parts);

    // Takes the parts' current placement as the rest pose.
    void Bind();
    // Changes the posed mesh after skinning (a deformable mesh); none: as posed.
    IMeshModifier* modifier() const { return _modifier.get(); }
    void modifier(IMeshModifier* value);

    // The mesh in the parts' current pose, in world space, changed by the
    // modifier (made again when the pose or the modifier has changed).
    const Mesh& posedMesh() const;
    // The posed mesh in this object's space (for cutting into pieces).
    void BakeMesh(Mesh& out) const;

    size_t triangleCount() const override;
    void Triangle(size_t index, glm::vec3 out[3]) const override;
    bool KeptTriangles(IndexedTriangles& out) const override;
    uint64_t surfaceVersion() const override { return posedMesh().version(); }

    void Awake() override;
    void Fields(FieldVisitor& v) override;
    // Every part the mesh names has a bone.
    void FieldsRead(const std::string& file, const std::string& pointer) override;

private:
    std::vector<glm::mat4> PartMatrices() const;

    Ref<Mesh> _mesh;
    std::vector<Ref<Transform>> _bones;
    Ref<IMeshModifier> _modifier;
    std::vector<glm::mat4> _bindPoses;  // rest: world-to-part times this object's local-to-world
    mutable Mesh _posed;
    mutable std::vector<glm::mat4> _posedWith;
    mutable uint64_t _posedMeshVersion = 0;
    mutable const IMeshModifier* _posedModifier = nullptr;
    mutable uint64_t _posedModifierVersion = 0;
};

}  // namespace Engine
