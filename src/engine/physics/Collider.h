#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Rigidbody;
struct ColliderProxy;

// Base of the collider components: a shape on its scene object's layer,
// placed at `center` in the object's local space and scaled with the object.
//
// A collider moves with the nearest enabled Rigidbody on its object or its
// ancestors, as a part of that body. Without one it is static: it needs no
// body and follows its transform (checked at the start of every frame, so
// moving a static object by code now and then is fine). A trigger is passed
// through by bodies; queries report it or not as the project says.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    const glm::vec3& center() const { return _center; }
    void center(const glm::vec3& value);
    bool isTrigger() const { return _isTrigger; }
    void isTrigger(bool value);
    // The body this collider is a part of, or none when it is static.
    Rigidbody* attachedRigidbody() const;
    // Order of creation: queries that return several colliders sort by it.
    uint64_t sequence() const { return _sequence; }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

protected:
    // Makes proxy.shape in the collider's own space (without `center`),
    // scaled by the object's world scale.
    virtual void BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const = 0;
    // Whether the collider may be a part of a body (a static triangle mesh may not).
    virtual bool CanMove() const { return true; }
    // Subclasses call this when a field that shapes the collider changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    glm::vec3 _center{0};
    bool _isTrigger = false;
    uint64_t _sequence;
    std::unique_ptr<ColliderProxy> _proxy;  // while enabled
};

}  // namespace Engine
