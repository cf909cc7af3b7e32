#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere of `radius` around `center`; it scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void radius(float value);

    void Fields(FieldVisitor& v) override;

protected:
    void BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace Engine
