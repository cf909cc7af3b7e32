#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

// The convex hull of points in local space (a cut piece of a mesh); it
// scales with the object. Of many points only the farthest out along 32
// directions spread over the sphere are kept: a hull just inside the full
// one, cheap to build and to collide. Fewer than four points leave the
// collider empty.
class ConvexHullCollider final : public Collider {
public:
    const std::vector<glm::vec3>& points() const { return _points; }
    void points(std::vector<glm::vec3> value);

    void Fields(FieldVisitor& v) override;

protected:
    void BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> _points;
};

}  // namespace Engine
