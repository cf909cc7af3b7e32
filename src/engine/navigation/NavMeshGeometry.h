#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// A triangle soup in world space to bake a navigation mesh from. Each
// triangle is walkable (agents may stand on it where its slope allows) or
// not (it only blocks). Kept in the flat layout the baker reads directly.
class NavMeshGeometry {
public:
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool walkable = true);
    // The twelve triangles of a box, each facing outwards.
    void AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation = {1, 0, 0, 0},
                bool walkable = true);
    void Append(const NavMeshGeometry& other);
    void Clear();

    bool empty() const { return _triangles.empty(); }
    int vertexCount() const { return static_cast<int>(_vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    const float* vertices() const { return _vertices.data(); }   // x, y, z per vertex
    const int* triangles() const { return _triangles.data(); }   // three vertex indices per triangle
    const std::vector<bool>& walkable() const { return _walkable; }  // per triangle
    bool allWalkable() const { return _blocking == 0; }
    glm::vec3 boundsMin() const { return _min; }
    glm::vec3 boundsMax() const { return _max; }

private:
    int AddVertex(const glm::vec3& v);

    std::vector<float> _vertices;
    std::vector<int> _triangles;
    std::vector<bool> _walkable;
    int _blocking = 0;
    glm::vec3 _min{0}, _max{0};
};

}  // namespace Engine
