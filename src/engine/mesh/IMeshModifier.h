#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

// Changes a mesh after it has been posed (deformers), before it is drawn or
// sampled. The version grows whenever the change it makes would differ, so
// that a renderer knows when to pose again.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual uint64_t modifierVersion() const = 0;
    // Whether normals are made again from the changed triangles (else they stay as posed).
    virtual bool recalculateNormals() const = 0;
    // Moves the vertices, given in world space.
    virtual void Modify(std::vector<glm::vec3>& worldVertices) const = 0;
};

}  // namespace Engine
