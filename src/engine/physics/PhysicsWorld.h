#pragma once
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ray.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class BulletScene;
class CharacterJoint;
class Collider;
class Rigidbody;

// The physics of one world, made on first use with world.System<PhysicsWorld>()
// (every collider, body and joint does so when enabled). Settings come from
// the project's "physics" section (see PhysicsSettings).
//
// At the start of every frame, transforms moved by code are handed to Bullet:
// static colliders and kinematic bodies follow their objects, a dynamic body
// whose object was moved is placed there. So queries see the placements of
// the end of the previous frame (SyncTransforms hands them over at once).
// Each fixed step, after the components' FixedUpdate calls: bodies are handed
// over again (static colliders wait for the next frame), pending joints
// connect, Bullet steps once by the fixed step, and awake dynamic bodies
// write their placement back to their objects, parents first.
//
// Queries take a layer mask (bit i = layer i; default: every layer) and
// report triggers as the project's "queriesHitTriggers" says (default: they
// are reported). A query whose origin lies inside a collider does not report
// that collider. Queries allocate nothing, except OverlapSphere's returned vector.
class PhysicsWorld final : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Physics;
    static constexpr LayerMask AllLayers{-1};

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    const PhysicsSettings& settings() const { return _settings; }
    const glm::vec3& gravity() const { return _settings.gravity; }
    void gravity(const glm::vec3& value);

    // The nearest collider along the ray within maxDistance; the direction
    // need not be unit length (a zero direction hits nothing).
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), LayerMask mask = AllLayers) const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = AllLayers) const;
    // The nearest collider on the segment from `from` to `to`.
    bool Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit, LayerMask mask = AllLayers) const;
    // Every collider that overlaps the sphere, each once, in the order the
    // colliders were made (stable from call to call).
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = AllLayers) const;
    // The same into `results` (cleared first, its storage reused).
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                       LayerMask mask = AllLayers) const;

    // Hands transforms moved by code to Bullet now.
    void SyncTransforms();

    void OnFrameBegin() override;
    void OnFixedStep(float dt) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;

    // Called by the components when they are enabled, disabled or changed.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RefreshBody(Rigidbody& body);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);

    Rigidbody* BodyFor(const Collider& collider) const;
    void PlaceCollider(Collider& collider);
    void Detach(Collider& collider);
    void AddStatic(Collider& collider);
    void RemoveStatic(Collider& collider);
    void AddToBullet(Collider& collider);
    void DisconnectJoint(CharacterJoint& joint);
    void DisconnectJoints(const Rigidbody& body);
    void ConnectJoints();
    void SyncStatics();
    void SyncBodies();
    void WriteBack();
    bool Cast(const glm::vec3& from, const glm::vec3& to, float length, RaycastHit& hit, LayerMask mask) const;

    PhysicsSettings _settings;
    std::unique_ptr<BulletScene> _scene;
    std::vector<Collider*> _statics;
    std::vector<Rigidbody*> _bodies;
    std::vector<CharacterJoint*> _joints;
    bool _jointsWaiting = false;  // some joint may not be connected yet
    std::vector<std::pair<int, Rigidbody*>> _writeOrder;
    uint64_t _bodiesSyncedAt = 0;  // Transform::changes() at the last hand-over of bodies
};

}  // namespace Engine
