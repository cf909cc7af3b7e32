#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/PrimitiveMesh.h"

namespace Engine {

// The mesh a renderer on the same scene object draws: an authored mesh
// asset, or a standard primitive (`_primitive`: 1 box, 2 sphere, 3 capsule,
// 4 cylinder, 5 plane, 6 quad), or a mesh made in code and owned here.
class MeshFilter : public Component {
public:
    Mesh* sharedMesh() const;
    void sharedMesh(Mesh* mesh);
    // Takes ownership of a mesh made in code (sliced pieces, deformed copies).
    void mesh(std::unique_ptr<Mesh> mesh);
    PrimitiveType primitive() const { return _primitive; }
    void primitive(PrimitiveType type) { _primitive = type; }

    void Fields(FieldVisitor& v) override;

private:
    Ref<Mesh> _mesh;
    PrimitiveType _primitive = PrimitiveType::None;
    std::unique_ptr<Mesh> _owned;
};

}  // namespace Engine
