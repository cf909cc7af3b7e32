#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class BulletScene;
class Rigidbody;
struct JointProxy;

// Holds the body on its own object to `connectedBody` (or to a fixed point
// in the world when none is set) at `anchor`, a point in the object's local
// space, like a shoulder or a hip: the two may swing apart by up to
// `swingLimit` degrees from their starting pose and twist about `axis` (local)
// by up to `twistLimit` degrees. The joined bodies do not collide with each
// other. The joint connects at the first physics step at which both bodies
// are enabled, and lets go while either is not.
class CharacterJoint final : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Rigidbody* connectedBody() const { return _connectedBody.get(); }
    void connectedBody(Rigidbody* value);
    const glm::vec3& anchor() const { return _anchor; }
    void anchor(const glm::vec3& value);
    const glm::vec3& axis() const { return _axis; }
    void axis(const glm::vec3& value);
    float swingLimit() const { return _swingLimit; }
    void swingLimit(float degrees);
    float twistLimit() const { return _twistLimit; }
    void twistLimit(float degrees);
    bool connected() const;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    friend class PhysicsWorld;

    // Builds the constraint when both bodies are enabled; true when connected.
    bool Connect(BulletScene& scene);
    void Disconnect(BulletScene& scene);
    // Puts the constraint into Bullet's world while one of its bodies is dynamic, out while none is.
    void SyncActivity(BulletScene& scene);
    // A changed setting takes effect by connecting anew at the next step.
    void SettingsChanged();

    Ref<Rigidbody> _connectedBody;
    glm::vec3 _anchor{0};
    glm::vec3 _axis{1, 0, 0};
    float _swingLimit = 40;
    float _twistLimit = 20;
    std::unique_ptr<JointProxy> _proxy;  // while connected
};

}  // namespace Engine
