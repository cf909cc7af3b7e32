#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A capsule around `center` along one local axis (`direction`: 0 x, 1 y,
// 2 z): `height` from tip to tip, caps included, never less than 2 × radius.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void radius(float value);
    float height() const { return _height; }
    void height(float value);
    int direction() const { return _direction; }
    void direction(int value);

    void Fields(FieldVisitor& v) override;

protected:
    void BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

}  // namespace Engine
