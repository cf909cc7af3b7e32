/*
 * Keeps a Bullet scene in step with the engine's objects. Each collider added gets a shape and
 * becomes a part of the nearest body above it or a static object; RefreshBody rebuilds a body
 * whenever its parts change. Placements moved by code go in through SyncStatics and SyncBodies,
 * and WriteBack carries the result of a step out. The proxies remember the placement last
 * exchanged, so that a body's own simulated motion is not taken for a move by code. Their indices,
 * part lists and body pointers must always agree with _statics and _bodies.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletScene.h"
#include "engine/physics/internal/ClosestRayCallback.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/OverlapCallback.h"

namespace Engine {

using BulletMath::ToBullet;
using BulletMath::ToGlm;

namespace {
// Rays without an end are cast this far; Bullet needs an end point.
constexpr float kUnboundedRayLength = 1e5f;

// The clamp keeps the result valid as a shift count and as an index into the 32 collision masks:
// layer 40 counts as 31 and layer -1 as 0.
int LayerOf(const SceneObject& object) { return std::clamp(object.layer(), 0, 31); }

btTransform PlacementOf(const Transform& transform) {
    return ToBullet(transform.position(), transform.rotation());
}

// The collider's own frame in the world: its object's placement moved by the scaled centre.
btTransform ColliderFrame(const Collider& collider, const glm::vec3& scale) {
    const Transform& transform = collider.transform();
    const glm::quat rotation = transform.rotation();
    // The shape already holds the scale, so only the centre is scaled here, before it is turned.
    // With position (5, 0, 0), centre (1, 0, 0), scale 2 and a quarter turn about y, the offset
    // (2, 0, 0) becomes (0, 0, -2) and the frame sits at (5, 0, -2).
    return ToBullet(transform.position() + rotation * (collider.center() * scale), rotation);
}

// Notes where the body's object stands now; false when it stood there already.
bool Replace(BodyProxy& proxy, const Transform& transform) {
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    // Exact comparison works because the noted values were read from the same transform; even the
    // smallest move by code counts.
    if (position == proxy.placedPosition && rotation == proxy.placedRotation) return false;
    proxy.placedPosition = position;
    proxy.placedRotation = rotation;
    return true;
}

int Depth(const SceneObject& object) {
    int depth = 0;
    // A root object has depth 0 and its child 1. WriteBack sorts by this.
    for (const SceneObject* at = object.parent(); at; at = at->parent()) ++depth;
    return depth;
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : WorldSystem(world), _settings(PhysicsSettings::Read(world.project())), _scene(std::make_unique<BulletScene>()) {
    _scene->dynamics().setGravity(ToBullet(_settings.gravity));
}

// Defined here because the unique_ptr to BulletScene needs the complete type, which the header
// only declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::gravity(const glm::vec3& value) {
    _settings.gravity = value;
    _scene->dynamics().setGravity(ToBullet(value));
    // Bullet's world passes new gravity on to awake bodies only, so the sleeping ones are given it
    // here as well. Bodies without gravity and kinematic ones keep their zero.
    for (Rigidbody* body : _bodies)
        if (body->useGravity() && !body->isKinematic()) body->_proxy->body->setGravity(ToBullet(value));
}

// --- colliders -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->scale = collider.transform().lossyScale();
    collider.BuildShape(*proxy, proxy->scale);
    // A part of a body has no Bullet object of its own, so its shape must lead back to the
    // collider.
    proxy->shape->setUserPointer(&collider);
    // PlaceCollider works through collider._proxy, so the proxy has to be stored first.
    collider._proxy = std::move(proxy);
    PlaceCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider._proxy) return;
    // Bullet still points at the shape until Detach has taken it out of its body or the scene;
    // only then may the proxy be freed.
    Detach(collider);
    collider._proxy.reset();
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    RemoveCollider(collider);
    AddCollider(collider);
}

Rigidbody* PhysicsWorld::BodyFor(const Collider& collider) const {
    // Colliders that cannot move, such as meshes, stay static even below a body. For the others
    // the nearest body at or above the object wins; a body without a proxy is passed over, and
    // null means static.
    if (!collider.CanMove()) return nullptr;
    for (const SceneObject* at = &collider.sceneObject(); at; at = at->parent())
        for (Rigidbody* body : at->GetComponents<Rigidbody>())
            if (body->_proxy) return body;
    return nullptr;
}

// Makes a detached collider a part of its body, or static.
void PhysicsWorld::PlaceCollider(Collider& collider) {
    if (Rigidbody* body = BodyFor(collider)) {
        collider._proxy->body = body;
        body->_proxy->parts.push_back(&collider);
        RefreshBody(*body);
    } else {
        AddStatic(collider);
    }
}

// Leaves the collider with its shape but in neither a body nor the scene, so the caller must place
// it again or drop its proxy. A collider with a body must be in that body's part list, since the
// erase does not check the result of the search.
void PhysicsWorld::Detach(Collider& collider) {
    ColliderProxy& proxy = *collider._proxy;
    if (Rigidbody* body = proxy.body) {
        auto& parts = body->_proxy->parts;
        parts.erase(std::find(parts.begin(), parts.end(), &collider));
        proxy.body = nullptr;
        RefreshBody(*body);
    } else {
        RemoveStatic(collider);
    }
}

void PhysicsWorld::AddStatic(Collider& collider) {
    ColliderProxy& proxy = *collider._proxy;
    proxy.object = std::make_unique<btCollisionObject>();
    proxy.object->setCollisionShape(proxy.shape.get());
    proxy.object->setUserPointer(&collider);
    proxy.object->setUserIndex(BulletScene::StaticCollider);
    // A trigger still produces overlaps, but CF_NO_CONTACT_RESPONSE keeps it from pushing
    // anything.
    proxy.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (collider.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    proxy.placed = collider.transform().localToWorldMatrix();
    proxy.object->setWorldTransform(ColliderFrame(collider, proxy.scale));
    proxy.staticIndex = _statics.size();
    _statics.push_back(&collider);
    AddToBullet(collider);
}

void PhysicsWorld::AddToBullet(Collider& collider) {
    ColliderProxy& proxy = *collider._proxy;
    // The layer is noted so that SyncStatics can tell when the object changes it. The group is the
    // layer's single bit, 8 for layer 3, and the mask is that layer's row of the matrix.
    proxy.layer = LayerOf(collider.sceneObject());
    _scene->dynamics().addCollisionObject(proxy.object.get(), static_cast<int>(1u << proxy.layer),
                                          static_cast<int>(_settings.collisionMasks[proxy.layer]));
}

void PhysicsWorld::RemoveStatic(Collider& collider) {
    ColliderProxy& proxy = *collider._proxy;
    _scene->dynamics().removeCollisionObject(proxy.object.get());
    // The last collider fills the gap, so removal takes constant time but does not keep the order:
    // taking slot 1 out of four moves slot 3 there. If the collider is itself the last, the two
    // assignments change nothing.
    Collider* last = _statics.back();
    _statics[proxy.staticIndex] = last;
    last->_proxy->staticIndex = proxy.staticIndex;
    _statics.pop_back();
    proxy.object.reset();
}

// --- bodies ----------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& body) {
    auto proxy = std::make_unique<BodyProxy>();
    // The body starts with an empty shape and no motion state; RefreshBody sets its real shape and
    // placement, and WriteBack reads its transform directly.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, &proxy->empty);
    proxy->body = std::make_unique<btRigidBody>(info);
    proxy->body->setUserPointer(&body);
    proxy->body->setUserIndex(BulletScene::Body);
    proxy->index = _bodies.size();
    _bodies.push_back(&body);
    body._proxy = std::move(proxy);

    // Colliders below that were static or parts of a body further up now move with this one.
    for (Collider* collider : body.sceneObject().GetComponentsInChildren<Collider>()) {
        // BodyFor can find this body only because its proxy is already stored. Skipped are
        // colliders without a proxy, those already here, those with a nearer body and those that
        // cannot move.
        if (!collider->_proxy || collider->_proxy->body == &body || BodyFor(*collider) != &body) continue;
        // Detach refreshes the former body right away, while the new one is refreshed once, after
        // the loop has gathered all its parts.
        Detach(*collider);
        collider->_proxy->body = &body;
        body._proxy->parts.push_back(collider);
    }
    RefreshBody(body);
    // Velocities set or saved while the body was out of the scene take effect now. A kinematic
    // body stays at zero.
    if (!body.isKinematic()) {
        body._proxy->body->setLinearVelocity(ToBullet(body._velocity));
        body._proxy->body->setAngularVelocity(ToBullet(body._angularVelocity));
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (!body._proxy) return;
    // This reads the joint list through body._proxy, so it must come before the proxy is moved
    // out.
    DisconnectJoints(body);
    // With the member empty, BodyFor no longer finds this body when its parts look for a new
    // place. The local pointer keeps the Bullet body and the part list alive until the end.
    std::unique_ptr<BodyProxy> proxy = std::move(body._proxy);
    btRigidBody& bullet = *proxy->body;
    // Kept in the component, so that AddBody can give a dynamic body its motion back when it is
    // enabled again.
    body._velocity = ToGlm(bullet.getLinearVelocity());
    body._angularVelocity = ToGlm(bullet.getAngularVelocity());
    if (bullet.isInWorld()) _scene->dynamics().removeRigidBody(&bullet);
    Rigidbody* last = _bodies.back();
    _bodies[proxy->index] = last;
    // When this body is the last one, its proxy is already moved out and must not be reached
    // through the pointer.
    if (last != &body) last->_proxy->index = proxy->index;
    _bodies.pop_back();
    // The parts go to the next body up, or become static.
    for (Collider* collider : proxy->parts) {
        collider->_proxy->body = nullptr;
        PlaceCollider(*collider);
    }
}

// Rebuilds the body's shape from its parts where the objects stand now and
// hands it to Bullet with its motion settings.
void PhysicsWorld::RefreshBody(Rigidbody& body) {
    BodyProxy& proxy = *body._proxy;
    btRigidBody& bullet = *proxy.body;
    btDiscreteDynamicsWorld& dynamics = _scene->dynamics();
    // Bullet takes the filter bits, and the choice of its static or non-static list, when a body
    // is added. So the body leaves the scene here and is added again once everything is set.
    if (bullet.isInWorld()) dynamics.removeRigidBody(&bullet);

    const btTransform placement = PlacementOf(body.transform());
    // Parts are placed relative to the body: with the body at (10, 0, 0) and a part at (12, 0, 0),
    // both unturned, the child sits at (2, 0, 0). The offsets hold until the next refresh.
    const btTransform toBody = placement.inverse();
    btCollisionShape* shape = &proxy.empty;
    std::unique_ptr<btCompoundShape> compound;
    uint32_t group = 0, mask = 0;
    bool allTriggers = !proxy.parts.empty();
    // The body carries the union of its parts' bits: layers 2 and 5 give group 4 + 32 = 36. The
    // response flag is for the whole body, so one solid part is enough to keep it solid, and a
    // body without parts does not count as a trigger.
    for (Collider* part : proxy.parts) {
        const int layer = LayerOf(part->sceneObject());
        group |= 1u << layer;
        mask |= _settings.collisionMasks[layer];
        allTriggers = allTriggers && part->isTrigger();
    }
    if (proxy.parts.empty()) {
        const int layer = LayerOf(body.sceneObject());
        group = 1u << layer;
        mask = _settings.collisionMasks[layer];
    }
    // A single collider on the body's own object with no centre offset has the same frame as the
    // body, so its shape can serve directly without a compound around it.
    const bool lonePart = proxy.parts.size() == 1 && &proxy.parts[0]->sceneObject() == &body.sceneObject() &&
                          proxy.parts[0]->center() == glm::vec3(0);
    if (lonePart) {
        shape = proxy.parts[0]->_proxy->shape.get();
    } else if (!proxy.parts.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(proxy.parts.size()));
        for (Collider* part : proxy.parts)
            compound->addChildShape(toBody * ColliderFrame(*part, part->_proxy->scale), part->_proxy->shape.get());
        shape = compound.get();
    }
    // The new shape goes in before the old compound is released, so the body never points at a
    // freed one.
    bullet.setCollisionShape(shape);
    proxy.compound = std::move(compound);
    const int flags = bullet.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    bullet.setCollisionFlags(flags | (allTriggers ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));

    bullet.setWorldTransform(placement);
    // Both transforms are set, so that Bullet does not read a jump made here as the speed of a
    // kinematic body.
    bullet.setInterpolationWorldTransform(placement);
    Replace(proxy, body.transform());
    // This needs the final shape for the inertia, and must precede addRigidBody, which sorts the
    // body by the flags that the mass sets.
    body.ApplyMotion(_settings.gravity, world().time().fixedDeltaTime);
    dynamics.addRigidBody(&bullet, static_cast<int>(group), static_cast<int>(mask));
    for (CharacterJoint* joint : proxy.joints) joint->SyncActivity(*_scene);
}

// --- joints ------------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
    _joints.push_back(&joint);
    // The joint is connected at the next fixed step, so the bodies it needs may be enabled after
    // it.
    _jointsWaiting = true;
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
    joint.Disconnect(*_scene);
    _joints.erase(std::find(_joints.begin(), _joints.end(), &joint));
}

void PhysicsWorld::DisconnectJoint(CharacterJoint& joint) {
    joint.Disconnect(*_scene);
    _jointsWaiting = true;
}

void PhysicsWorld::DisconnectJoints(const Rigidbody& body) {
    const std::vector<CharacterJoint*> holding = body._proxy->joints;  // each Disconnect edits the list
    for (CharacterJoint* joint : holding) DisconnectJoint(*joint);
}

// Only after a joint came or let go: connected joints need no look every step.
void PhysicsWorld::ConnectJoints() {
    if (!_jointsWaiting) return;
    // Cleared first and set again by each joint that still cannot connect, so those are tried
    // every step until they succeed.
    _jointsWaiting = false;
    for (CharacterJoint* joint : _joints)
        if (!joint->connected() && !joint->Connect(*_scene)) _jointsWaiting = true;
}

// --- the step ----------------------------------------------------------------------------------

void PhysicsWorld::OnFrameBegin() { SyncTransforms(); }

void PhysicsWorld::OnFixedStep(float dt) {
    SyncBodies();
    ConnectJoints();
    // With zero substeps Bullet advances once by exactly dt, without saving up time or
    // interpolating, so the transforms read next are the simulated ones.
    _scene->dynamics().stepSimulation(dt, 0);
    WriteBack();
}

void PhysicsWorld::SyncTransforms() {
    SyncStatics();
    SyncBodies();
}

void PhysicsWorld::SyncStatics() {
    // The index moves on only when the slot is finished. A rebuilt collider goes to the end of the
    // list and is met again there, now with its new scale and placement noted, so the loop comes
    // to an end.
    for (size_t i = 0; i < _statics.size();) {
        Collider& collider = *_statics[i];
        ColliderProxy& proxy = *collider._proxy;
        // Unmoved transforms are skipped without building their matrices.
        const uint64_t version = collider.transform().worldVersion();
        const bool mayHaveMoved = version != proxy.placedVersion;
        proxy.placedVersion = version;
        const glm::mat4 placed = mayHaveMoved ? collider.transform().localToWorldMatrix() : proxy.placed;
        if (placed != proxy.placed) {
            if (collider.transform().lossyScale() != proxy.scale) {
                RebuildCollider(collider);  // moves another collider into slot i
                continue;
            }
            proxy.placed = placed;
            proxy.object->setWorldTransform(ColliderFrame(collider, proxy.scale));
            // Without new bounds the broad phase would go on looking for the collider at its old
            // place.
            _scene->dynamics().updateSingleAabb(proxy.object.get());
        }
        // The layer is compared on each pass, even for an unmoved object. Adding the object anew
        // is what gives Bullet the new filter bits.
        if (LayerOf(collider.sceneObject()) != proxy.layer) {
            _scene->dynamics().removeCollisionObject(proxy.object.get());
            AddToBullet(collider);
        }
        ++i;
    }
}

void PhysicsWorld::SyncBodies() {
    // Nothing moved since the last hand-over (as between a frame's start and its first step).
    if (Transform::changes() == _bodiesSyncedAt) return;
    _bodiesSyncedAt = Transform::changes();
    for (Rigidbody* body : _bodies) {
        BodyProxy& proxy = *body->_proxy;
        const uint64_t version = body->transform().worldVersion();
        if (version == proxy.placedVersion) continue;
        proxy.placedVersion = version;
        // The version can change while position and rotation stay the same, as when only the scale
        // changes. That is no move, and must not wake the body.
        if (!Replace(proxy, body->transform())) continue;
        btRigidBody& bullet = *proxy.body;
        bullet.setWorldTransform(ToBullet(proxy.placedPosition, proxy.placedRotation));
        // A kinematic body keeps its last placement as the start of this
        // step's motion, so that Bullet knows how fast it moves.
        if (!body->isKinematic()) {
            bullet.setInterpolationWorldTransform(bullet.getWorldTransform());
            bullet.activate(true);
        }
        _scene->dynamics().updateSingleAabb(&bullet);
    }
}

void PhysicsWorld::WriteBack() {
    _writeOrder.clear();
    // Bullet's own list of bodies with mass: the animated parts of a crowd are not walked.
    const auto& moving = _scene->dynamics().getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
        // The tag is checked before the cast, because the user pointer is known to be a Rigidbody
        // only under that tag. Sleeping bodies have not moved and are skipped.
        if (!moving[i]->isActive() || moving[i]->getUserIndex() != BulletScene::Body) continue;
        auto* body = static_cast<Rigidbody*>(moving[i]->getUserPointer());
        if (!body->isKinematic()) _writeOrder.emplace_back(Depth(body->sceneObject()), body);
    }
    // Parents are written first, because moving a parent carries its children along; the child's
    // own write then puts it where Bullet has it. In the other order the parent would shift a
    // finished child.
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, body] : _writeOrder) {
        const btTransform& placement = body->_proxy->body->getWorldTransform();
        body->transform().SetPositionAndRotation(ToGlm(placement.getOrigin()), ToGlm(placement.getRotation()));
    }
    // Read back after all writes: a parent's move also moves its children.
    for (auto& [depth, body] : _writeOrder) {
        // The transform's own values are noted, not Bullet's: passing through a parent's frame can
        // change the last digits, and the exact comparison in Replace would then see a move.
        Replace(*body->_proxy, body->transform());
        body->_proxy->placedVersion = body->transform().worldVersion();
    }
}

// --- queries -----------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask) const {
    const float length = glm::length(direction);
    // Written as negations so that NaN is turned away together with zero and negative values.
    if (!(length > 0) || !(maxDistance > 0)) return false;
    const float distance = std::min(maxDistance, kUnboundedRayLength);
    // Dividing by the length makes the direction a unit vector: direction (0, 0, 2) with distance
    // 10 ends at origin + (0, 0, 10). The default infinite distance has been cut to 1e5 above.
    return Cast(origin, origin + direction * (distance / length), distance, hit, mask);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) const {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask);
}

bool PhysicsWorld::Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit, LayerMask mask) const {
    const float length = glm::distance(from, to);
    if (!(length > 0)) return false;
    return Cast(from, to, length, hit, mask);
}

bool PhysicsWorld::Cast(const glm::vec3& from, const glm::vec3& to, float length, RaycastHit& hit,
                        LayerMask mask) const {
    ClosestRayCallback callback({static_cast<uint32_t>(mask.value), _settings.queriesHitTriggers});
    _scene->dynamics().rayTest(ToBullet(from), ToBullet(to), callback);
    if (!callback.collider()) return false;
    // The fraction runs from 0 at the start to 1 at the end, so 0.25 of a length of 10 is a
    // distance of 2.5. On a miss the function has already returned and hit keeps its old contents.
    const float fraction = callback.m_closestHitFraction;
    hit.collider = callback.collider();
    hit.distance = fraction * length;
    hit.point = from + (to - from) * fraction;
    hit.normal = glm::normalize(ToGlm(callback.normal()));
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask) const {
    std::vector<Collider*> results;
    OverlapSphere(center, radius, results, mask);
    return results;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                 LayerMask mask) const {
    results.clear();
    // A negative or NaN radius finds nothing, and the results are already cleared by then. Zero is
    // allowed.
    if (!(radius >= 0)) return;
    btCollisionObject& sphere = _scene->QuerySphere(ToBullet(center), radius);
    OverlapCallback callback(sphere, {static_cast<uint32_t>(mask.value), _settings.queriesHitTriggers}, results);
    _scene->dynamics().contactTest(&sphere, callback);
    // The contact test can report a collider more than once. Sorting by sequence gives a steady
    // order and also brings duplicates together, which unique needs.
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->sequence() < b->sequence(); });
    results.erase(std::unique(results.begin(), results.end()), results.end());
}

}  // namespace Engine
