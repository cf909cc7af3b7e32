/*
 * Keeps a box's full edge lengths and makes a Bullet box from them; setting the size goes through
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace Engine {

void BoxCollider::size(const glm::vec3& value) {
    _size = value;
    ShapeChanged();
}

void BoxCollider::BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives 3.
    proxy.shape = std::make_unique<btBoxShape>(BulletMath::ToBullet(glm::abs(_size * scale) * 0.5f));
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_size", _size);
}

}  // namespace Engine
