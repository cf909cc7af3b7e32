// The deaths of the enemy, one per element: Enemy's routines kept apart from
// its state machine.
#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/mixer/SoundBank.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/Tween.h"
#include "engine/mesh/deformation/DeformableMesh.h"
#include "engine/mesh/deformation/MagnetDeformer.h"
#include "engine/mesh/slicing/CharacterSlicer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/enemies/DeathSounds.h"
#include "game/enemies/DeathWorldEffects.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFace.h"
#include "game/props/FxService.h"
#include "game/stages/Stage.h"
#include "game/stages/StagePlayerLookPoint.h"

namespace Client::Enemies {

namespace {
// The glm constructor takes w first, so this is no rotation.
const glm::quat Identity(1, 0, 0, 0);
const glm::vec3 AboveFeet(0, 1, 0);
// In the enemy's own space, to be passed through LocalPoint, whereas AboveFeet is added to a world
// position.
const glm::vec3 Waist(0, 0.6f, 0);
const glm::vec4 Charred(0.1f, 0.1f, 0.1f, 1.0f);
constexpr float WindTiltDegrees = 10;
constexpr int WindSliceId = 0;
// Only an upper bound: DieSpiders_Process removes the look point itself about 2.5 seconds in.
constexpr float SpidersLookSeconds = 1000;
constexpr int SpidersLookPriority = 10;
// Joined parts lying on the floor keep trembling above the physics' own
// sleep threshold for seconds, each ragdoll a few hundred microseconds a
// frame; one whose every part has been this slow for a while is frozen
// where it lies, which nobody can tell from lying still.
constexpr float StillSpeed = 0.25f;  // metres per second
constexpr float StillTurn = 2.0f;    // radians per second
// Must pass without a break; one moving part starts the count again.
constexpr float StillSeconds = 0.5f;

// Accepts null, which CopyInRoot returns when there is no template. Only direct children are
// visited.
void StopChildren(Engine::SceneObject* effect) {
    if (!effect) return;
    for (int i = 0; i < effect->childCount(); ++i)
        if (auto* particles = effect->child(i)->GetComponent<Engine::ParticleSystem>()) particles->Stop(true);
}

// The reference is tested because the object may never have been made, or may have gone during a
// wait.
void DestroyIfAlive(Engine::World& world, const Engine::Ref<Engine::SceneObject>& object) {
    if (object) world.Destroy(object.get());
}

// Exceeding either limit is enough, so a part spinning on the spot still counts as moving.
// Kinematic bodies count as still.
bool Moving(const Engine::Rigidbody& body) {
    return !body.isKinematic() &&
           (glm::length(body.velocity()) > StillSpeed || glm::length(body.angularVelocity()) > StillTurn);
}

Engine::Routine FreezeOnceStill(std::vector<Engine::Ref<Engine::Rigidbody>> bodies, const Engine::Time& time) {
    for (float still = 0; still < StillSeconds;) {
        co_await Engine::NextFrame{};
        const bool moving =
            std::any_of(bodies.begin(), bodies.end(), [](const auto& body) { return body && Moving(*body); });
        still = moving ? 0 : still + time.deltaTime;
    }
    for (const auto& body : bodies)
        if (body) body->isKinematic(true);
}

// Every rigid body of a piece takes velocity(r) with its own draw of r.
template <class Velocity>
void Launch(Engine::SceneObject& piece, Engine::Random& random, float low, float high, Velocity velocity) {
    // One draw per body, so the parts of a piece drift slightly apart.
    for (Engine::Rigidbody* body : piece.GetComponentsInChildren<Engine::Rigidbody>())
        body->velocity(velocity(random.Range(low, high)));
}
}  // namespace

// Called by SetState before the new state is stored and before AttackPlayer_Exit, so the parts
// which that exit disables are still on here.
void Enemy::Death_Enter(State state) {
    // The spiders let the body stand a moment before the face dies.
    if (state != State::DieSpiders) Die_Enter();
    switch (state) {
        case State::DieFlySwords: StartRoutine(DieFlySwords_Process()); break;
        case State::DieIceFreeze: StartRoutine(DieIceFrezee_Process()); break;
        case State::DieLightning: StartRoutine(DieLightning_Process()); break;
        case State::DieArrow: StartRoutine(DieArrow_Process()); break;
        case State::DieFire: StartRoutine(DieFire_Process()); break;
        case State::DieBat: StartRoutine(DieBat_Process()); break;
        case State::DieWind: DieWind_Enter(); break;
        case State::DieBlackHole: StartRoutine(DieBlackHole_Process()); break;
        case State::DieSpiders: StartRoutine(DieSpiders_Process()); break;
        // DieRagdoll has no case of its own and lands here.
        default: DieRagdollBack_Enter(); break;
    }
}

// Reads the velocity that OnApplyDamage or OnExplosion set before choosing this state. The enemy
// is removed after the delay whether or not the ragdoll has come to rest.
void Enemy::DieRagdollBack_Enter() {
    PlaySound(DeathSounds::Ragdoll);
    Ragdool_Activate(_ragdollVelocity);
    FreezeRagdollOnceStill();
    Gray();
    Destroy(RagdollDestroyDelay);
}

// The body hangs for 0.9 seconds, then drops with no launch velocity; the enemy is gone at about
// 6.9 seconds.
Engine::Routine Enemy::DieFlySwords_Process() {
    if (_animator) _animator->CrossFadeInFixedTime("suspended", 0.25f);
    co_await Engine::Seconds{0.1f};
    PlayWorld(DeathWorldEffects::FlySwords, transform().position() + AboveFeet);
    co_await Engine::Seconds{0.8f};
    Gray();
    Ragdool_Activate(glm::vec3(0));
    FreezeRagdollOnceStill();
    Destroy(6);
}

Engine::Routine Enemy::DieIceFrezee_Process() {
    // Stops the animation, so the body holds its current pose under the ice.
    if (_animator) _animator->enabled(false);
    PlayWorld(DeathWorldEffects::IceFreeze, transform().position());
    co_await Engine::Seconds{0.2f};
    if (_skinnedMeshRenderer) _skinnedMeshRenderer->sharedMaterial(_iceMaterial.get());
    co_await Engine::Seconds{1.4f};
    // Started before HideModel because it is given the renderer of the model about to be hidden.
    // This happens at about 1.6 seconds, and the enemy goes at 5.6.
    if (_fxService) _fxService->PlayIceShatterFx(transform().position(), _skinnedMeshRenderer.get());
    PlaySound(DeathSounds::IceShatter);
    HideModel();
    Destroy(4);
}

Engine::Routine Enemy::DieLightning_Process() {
    PlayWorld(DeathWorldEffects::Lightning, transform().position());
    co_await Engine::Seconds{0.6f};
    // As with the ice, the shatter effect takes the renderer before the model is hidden.
    if (_fxService) _fxService->PlayFireShatterFx(transform().position(), _skinnedMeshRenderer.get());
    HideModel();
    Destroy(3);
}

Engine::Routine Enemy::DieArrow_Process() {
    PlayWorld(DeathWorldEffects::Arrow, transform().position());
    co_await Engine::Seconds{0.3f};
    // Pushes the body down at speed 1 instead of letting it fall from rest.
    Ragdool_Activate(-Engine::Math::Up);
    FreezeRagdollOnceStill();
    Gray();
    Destroy(10);
}

Engine::Routine Enemy::DieBat_Process() {
    PlayWorld(DeathWorldEffects::BatBlast, transform().position() + AboveFeet);
    PlayWorld(DeathWorldEffects::Bats, transform().position() + AboveFeet);
    co_await Engine::Seconds{0.15f};
    // Only the model goes at 0.15 seconds; the enemy object stays for another 3.
    HideModel();
    Destroy(3);
}

// Burns the body in steps: flames, charring from 0.2 to about 0.6 seconds, ash from 0.7 and the
// model hidden at 0.8. Both effects are copies in the scene root, so destroying the enemy would
// not remove them; they are held by reference across the waits and destroyed at the end.
Engine::Routine Enemy::DieFire_Process() {
    PlaySound(DeathSounds::Fire);
    const Engine::Ref<Engine::SceneObject> fireFx = CopyInRoot(_fireFxTemplate.get(), transform().position(), Identity);
    PlayChildrenOnBody(fireFx.get());
    co_await Engine::Seconds{0.2f};
    // The renderer's own copy: enemies sharing the material keep their colour.
    if (_skinnedMeshRenderer) co_await MaterialColorTween(world().time(), *_skinnedMeshRenderer->material(), Charred, 0.4f);
    co_await Engine::Seconds{0.1f};
    StopChildren(fireFx.get());
    const Engine::Ref<Engine::SceneObject> fireAshFx =
        CopyInRoot(_fireAshFxTemplate.get(), transform().position(), Identity);
    // Started while the model still shows, leaving 0.1 seconds for the ash to emit from the
    // visible body.
    PlayChildrenOnBody(fireAshFx.get());
    co_await Engine::Seconds{0.1f};
    HideModel();
    co_await Engine::Seconds{3};
    DestroyIfAlive(world(), fireAshFx);
    DestroyIfAlive(world(), fireFx);
    Destroy(0);
}

// With a duration of 0.4 and frames of 0.1 seconds, t runs 0.25, 0.5, 0.75, 1 and the blend is
// 0.156, 0.5, 0.844, 1. As t equal to 1 still passes the test, one more step follows, clamped to
// 1. The duration must be positive, since it is a divisor.
Engine::Routine Enemy::MaterialColorTween(const Engine::Time& time, Engine::Material& material, glm::vec4 targetColor,
                                          float duration) {
    // The material can be destroyed between frames. This reference can be tested for that, the
    // plain parameter cannot.
    const Engine::Ref<Engine::Material> target = &material;
    const glm::vec4 startColor = material.color();
    float t = 0;
    while (t <= 1) {
        t += time.deltaTime / duration;
        const float x = Engine::Math::Clamp01(t);
        if (!target) co_return;
        target->color(glm::mix(startColor, targetColor, x * x * (3 - 2 * x)));
        co_await Engine::NextFrame{};
    }
}

// Cuts the body through the waist along a plane tilted sideways by up to 10 degrees either way,
// relative to the enemy's own axes. The pieces are launched later, in DieWind_OnSliceComplete.
void Enemy::DieWind_Enter() {
    const float angle = world().random().Range(-WindTiltDegrees, WindTiltDegrees);
    const glm::vec3 normal = transform().TransformDirection(Engine::Math::Euler(0, 0, angle) * Engine::Math::Up);
    const glm::vec3 point = LocalPoint(Waist);
    if (_face) _face->sceneObject().SetActive(false);
    // Comes before the slice, so the slicer works on a body that is already gray.
    Gray();
    if (!_characterSlicer) return;
    // The callback holds a reference it can test instead of a bare `this`, so a result that
    // arrives after the enemy is gone is ignored.
    _characterSlicer->Slice(point, normal, WindSliceId, [self = Engine::Ref<Enemy>(this)](const Engine::CharacterSliceResult& r) {
        if (self) self->DieWind_OnSliceComplete(r);
    });
}

void Enemy::DieWind_OnSliceComplete(const Engine::CharacterSliceResult& result) {
    if (!result.cut) return;
    Engine::Random& random = world().random();
    const glm::vec3 forward = transform().forward();
    const glm::vec3 right = transform().right();
    // Either piece may be absent. This one flies up at 1.3 to 1.7 and back at 1.5; the other goes
    // back at 1.5, left at 0.9 to 1.1 and up at 0.5.
    if (result.negative)
        Launch(*result.negative, random, 1.3f, 1.7f, [&](float r) { return Engine::Math::Up * r - forward * 1.5f; });
    if (result.positive)
        Launch(*result.positive, random, 0.9f, 1.1f,
               [&](float r) { return forward * -1.5f - right * r + glm::vec3(0, 0.5f, 0); });
    PlayWorld(DeathWorldEffects::WindSplat, LocalPoint(Waist));
    Destroy(10);
}

// Pulls the body into a point at the waist by deforming its mesh, while the effect grows and then
// shrinks. The deformer object and the effect are created outside the enemy's hierarchy, so the
// routine destroys both itself.
Engine::Routine Enemy::DieBlackHole_Process() {
    PlaySound(DeathSounds::BlackHole);
    Engine::MagnetDeformer* magnet = nullptr;
    Engine::Ref<Engine::SceneObject> deformerObject = world().CreateObject("Deformer");
    deformerObject->transform().position(LocalPoint(Waist));
    magnet = deformerObject->AddComponent<Engine::MagnetDeformer>();
    if (_skinnedMeshRenderer) {
        auto* deformable = _skinnedMeshRenderer->sceneObject().AddComponent<Engine::DeformableMesh>();
        deformable->recalculateNormals(false);
        deformable->AddDeformer(magnet, true);
    }
    Engine::Ref<Engine::ParticleSystem> fx;
    if (_blackHoleFxTemplate) {
        const glm::quat facing = Engine::Math::LookRotation(
            transform().up(), transform().TransformDirection(glm::vec3(0, -0.5f, 1)));
        fx = world().Instantiate(*_blackHoleFxTemplate, LocalPoint({0, 0.7f, -0.3f}), facing);
        // Starts from nothing; the growth takes 0.7 seconds, so it is still under way when the
        // pull begins at 0.4.
        fx->transform().localScale(glm::vec3(0));
        Engine::Tween::Scale(fx->transform(), 1.0f, 0.7f, Engine::Ease::OutCubic);
    }
    co_await Engine::Seconds{0.4f};
    // A reference, so each pass of the loop reads the current frame's value; a copy would repeat
    // the first one.
    const float& deltaTime = world().time().deltaTime;
    float time = 0;
    // The strength equals the seconds elapsed. With frames of 0.125 it goes 0.125, 0.25, 0.375,
    // 0.5 and, since 0.5 still passes the test, ends at 0.625.
    do {
        time += deltaTime;
        // The magnet is a plain pointer that dies with its object, so the object's reference is
        // tested in its place.
        if (deformerObject) magnet->strength(time);
        co_await Engine::NextFrame{};
    } while (time <= 0.5f);
    HideModel();
    if (fx) {
        fx->Stop(true);
        Engine::Tween::Scale(fx->transform(), 0.0f, 0.5f, Engine::Ease::InCubic);
    }
    // Longer than the 0.5 second shrink, which therefore finishes before the effect is destroyed.
    co_await Engine::Seconds{1.2f};
    if (fx) world().Destroy(&fx->sceneObject());
    DestroyIfAlive(world(), deformerObject);
    Destroy(0);
}

// The body stands for 0.5 seconds, then lies down; at 1.5 a skeleton replaces it, at 2.5 the
// spiders and the look point go, and at 5.5 the skeleton and the enemy.
Engine::Routine Enemy::DieSpiders_Process() {
    PlaySound(DeathSounds::Spiders);
    const Engine::Ref<Engine::SceneObject> spiders =
        CopyInRoot(_spidersFxTemplate.get(), transform().position(), transform().rotation());
    Engine::Ref<Client::Stages::StagePlayerLookPoint> lookPoint;
    // Read before the first wait, because AttackPlayer_Exit disables the registrator once
    // Death_Enter returns. Without a stage no look point is made; without a look target the
    // enemy's position serves.
    if (Client::Stages::Stage* stage = _stageTargetRegistrator.stage()) {
        const Engine::Transform* lookAt = _stageTargetRegistrator.playerLookPoint();
        const glm::vec3 where = lookAt ? lookAt->position() : transform().position();
        lookPoint = stage->CreatePLayerLookPoint(where, SpidersLookSeconds, SpidersLookPriority);
    }
    co_await Engine::Seconds{0.5f};
    Die_Enter();
    if (_animator) _animator->CrossFadeInFixedTime("lying-back", 0.4f);
    co_await Engine::Seconds{1};
    HideModel();
    const Engine::Ref<Engine::SceneObject> skeleton =
        CopyInRoot(_skeletonPose1Template.get(), transform().position(), transform().rotation());
    co_await Engine::Seconds{1};
    DestroyIfAlive(world(), spiders);
    if (lookPoint) lookPoint->Destroy();
    co_await Engine::Seconds{3};
    DestroyIfAlive(world(), skeleton);
    Destroy(0);
}

// Gathers the bodies present now, as references that can be tested once the enemy is gone.
void Enemy::FreezeRagdollOnceStill() {
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
    for (Engine::Rigidbody* body : sceneObject().GetComponentsInChildren<Engine::Rigidbody>()) bodies.emplace_back(body);
    StartRoutine(FreezeOnceStill(std::move(bodies), world().time()));
}

// Swaps which material the renderer uses and leaves the material itself unchanged, so others using
// it are not affected.
void Enemy::Gray() {
    if (_skinnedMeshRenderer) _skinnedMeshRenderer->sharedMaterial(_grayMaterial.get());
}

// Switches off the whole object carrying the animator, not just the renderer; without an animator
// nothing is hidden.
void Enemy::HideModel() {
    if (_animator) _animator->sceneObject().SetActive(false);
}

// The copy outlives the enemy, so the caller has to destroy it. The null returned without a
// template is accepted by PlayChildrenOnBody, StopChildren and DestroyIfAlive.
Engine::SceneObject* Enemy::CopyInRoot(const Engine::SceneObject* original, const glm::vec3& position,
                                       const glm::quat& rotation) {
    return original ? world().Instantiate(*original, position, rotation) : nullptr;
}

void Enemy::PlayChildrenOnBody(Engine::SceneObject* effect) {
    if (!effect) return;
    for (int i = 0; i < effect->childCount(); ++i) {
        auto* particles = effect->child(i)->GetComponent<Engine::ParticleSystem>();
        if (!particles) continue;
        // Without a renderer the particles still play, from their own emission shape.
        if (_skinnedMeshRenderer) particles->BindMeshSurface(_skinnedMeshRenderer.get());
        particles->Play();
    }
}

void Enemy::PlayWorld(const std::string& name, const glm::vec3& position) {
    if (_fxService) _fxService->PlayWorld(name, position);
}

void Enemy::PlaySound(const char* name) { world().System<Engine::SoundBank>().Play(name); }

glm::vec3 Enemy::LocalPoint(const glm::vec3& local) const { return transform().TransformPoint(local); }

}  // namespace Client::Enemies
