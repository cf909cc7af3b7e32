#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

// A static triangle mesh (floors, walls): vertices in local space and three
// vertex indices per triangle; both faces of a triangle are solid. It never
// moves with a body, even under one, and is for static scenery only.
class MeshCollider final : public Collider {
public:
    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }
    // Indices outside the vertices, or a count not a multiple of three, leave
    // the collider empty.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);

    void Fields(FieldVisitor& v) override;

protected:
    void BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const override;
    bool CanMove() const override { return false; }

private:
    bool Valid() const;

    std::vector<glm::vec3> _vertices;
    std::vector<int> _triangles;
};

}  // namespace Engine
