/*
 * Turns a mesh into a static Bullet triangle shape. SetMesh takes over the arrays and then reports
 * the change, so the shape is built from the new data. BuildShape asks Valid first and gives an
 * empty shape for a bad mesh.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace Engine {

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    ShapeChanged();
}

bool MeshCollider::Valid() const {
    if (_triangles.empty() || _triangles.size() % 3 != 0) return false;
    for (int index : _triangles)
        if (index < 0 || index >= static_cast<int>(_vertices.size())) return false;
    return true;
}

void MeshCollider::BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const {
    if (!Valid()) {
        proxy.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // Bullet reads our arrays in place; a new mesh rebuilds the shape.
    static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar));
    auto triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(_triangles.size() / 3), const_cast<int*>(_triangles.data()), 3 * sizeof(int),
        static_cast<int>(_vertices.size()), const_cast<btScalar*>(&_vertices[0].x), sizeof(glm::vec3));
    // The scale must be set before the shape below is made, since its constructor builds the
    // bounding tree from the scaled vertices.
    triangles->setScaling(BulletMath::ToBullet(scale));
    proxy.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    // The shape keeps just a raw pointer to this array, so the proxy has to own both.
    proxy.triangles = std::move(triangles);
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_vertices", _vertices);
    v("_triangles", _triangles);
}

}  // namespace Engine
