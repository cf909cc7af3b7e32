/*
 * Takes hits and blasts for an enemy and runs the state machine that answers them. A hit enters
 * through TakeDamage, travels the internal damage event and comes back in OnApplyDamage, which
 * turns the method name into a death state; a blast goes straight to the ragdoll death. SetState
 * carries out each change, and Update moves the enemy between waiting and attacking. Awake must
 * run first, because it fetches the event and shared data that the other methods use without a
 * check.
 */
#include "game/enemies/Enemy.h"

#include <array>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/mesh/slicing/CharacterSlicer.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/enemies/CharacterIconsList.h"
#include "game/enemies/EnemyFace.h"
#include "game/enemies/EnemyKills.h"
#include "game/framework/SharedObject.h"
#include "game/progression/SharedData.h"
#include "game/props/FxService.h"

namespace Client::Enemies {

namespace {
// Passed to both Add and Del, so that the removal names the same registration.
constexpr int DamageOrder = 100;
constexpr float RagdollDrag = 1.0f;
constexpr float RagdollTurnDegrees = 10.0f;

// The death of each damage method, compared exactly; anything else
// (none, "wind", a typo) collapses the enemy as a ragdoll.
constexpr std::array<std::pair<std::string_view, Enemy::State>, 10> DeathOfMethod{{
    {"fireball", Enemy::State::DieFire},
    {"ice-freeze", Enemy::State::DieIceFreeze},
    {"lightning", Enemy::State::DieLightning},
    {"shuriken", Enemy::State::DieRagdoll},
    {"shuriken-wind", Enemy::State::DieWind},
    {"arrow-up", Enemy::State::DieArrow},
    {"bats", Enemy::State::DieBat},
    {"black-hole", Enemy::State::DieBlackHole},
    {"spiders", Enemy::State::DieSpiders},
    {"fly-words-attack", Enemy::State::DieFlySwords},
}};

// A linear search in which the first match wins. "shuriken" and an unknown name both give
// DieRagdoll, but only "shuriken" also gets a launch velocity in OnApplyDamage.
Enemy::State DeathOf(std::string_view method) {
    for (const auto& [name, state] : DeathOfMethod)
        if (name == method) return state;
    return Enemy::State::DieRagdoll;
}
}  // namespace

// SetState passes these strings to EnemyKills as the names deaths are counted under, so changing
// one changes the name of its count.
const char* Enemy::StateName(State state) {
    switch (state) {
        case State::None: return "None";
        case State::WaitPlayer: return "WaitPlayer";
        case State::AttackPlayer: return "AttackPlayer";
        case State::DieRagdoll: return "DieRagdoll";
        case State::DieFlySwords: return "DieFlySwords";
        case State::DieIceFreeze: return "DieIceFreeze";
        case State::DieLightning: return "DieLightning";
        case State::DieArrow: return "DieArrow";
        case State::DieFire: return "DieFire";
        case State::DieBat: return "DieBat";
        case State::DieWind: return "DieWind";
        case State::DieBlackHole: return "DieBlackHole";
        case State::DieSpiders: return "DieSpiders";
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new state lacks a name.
    return "None";
}

// Only configured members are visited. The state, the ragdoll velocity and the icon row instance
// arise while running and are left out.
void Enemy::Fields(Engine::FieldVisitor& v) {
    v("_animator", _animator);
    v("_skinnedMeshRenderer", _skinnedMeshRenderer);
    v("_face", _face);
    v("_navAgent", _navAgent);
    v("_characterSlicer", _characterSlicer);
    v("_viewBehaviour", _viewBehaviour);
    v("_stageTargetRegistrator", _stageTargetRegistrator);
    v("_aiBehaviour", _aiBehaviour);
    v("_ignoreDamageAbility", _ignoreDamageAbility);
    v("_iceMaterial", _iceMaterial);
    v("_grayMaterial", _grayMaterial);
    v("_fireFxTemplate", _fireFxTemplate);
    v("_fireAshFxTemplate", _fireAshFxTemplate);
    v("_spidersFxTemplate", _spidersFxTemplate);
    v("_skeletonPose1Template", _skeletonPose1Template);
    v("_blackHoleFxTemplate", _blackHoleFxTemplate);
    v("_characterIconsListTemplate", _characterIconsListTemplate);
    v("_characterIconsListY", _characterIconsListY);
}

void Enemy::Awake() {
    IInjector& injector = *GetComponent<IInjector>();
    SharedObject& sharedObject = *GetComponent<SharedObject>();
    _fxService = injector.GetExternalLink<Client::Services::FxService>();
    _gameSharedData = injector.GetExternalLink<Client::SharedData>();
    // Kept as a pointer for OnEnable, OnDisable and TakeDamage.
    _applyDamageEvent = &injector.GetInternalEvent<ApplyDamageEvent>();

    // The parts, in the order the behaviours and child components look them up.
    sharedObject.AddInterLink(&transform());
    sharedObject.AddInterLink(_skinnedMeshRenderer.get());
    sharedObject.AddInterLink(_animator.get());
    sharedObject.AddInterLink(_navAgent.get());
    sharedObject.AddInterLink(this);
    sharedObject.AddInterLink(&_ignoreDamageAbility);
    sharedObject.AddInterLink(_face.get());
    sharedObject.AddInterLink(&_stageTargetRegistrator);

    // Woken after the links are added, so that a part looked up during these calls is already
    // there.
    _viewBehaviour.Awake(injector);
    _stageTargetRegistrator.Awake(injector);
    if (_aiBehaviour) _aiBehaviour->Awake(injector);
    _ignoreDamageAbility.Awake(injector);
}

void Enemy::OnEnable() {
    _applyDamageEvent->Add(Quarn::CustomEvent::Bind<&Enemy::OnApplyDamage>(this), DamageOrder);
    // Written directly, so that SetState sees None as the old state and runs no exit. Enabling
    // again after an attack would otherwise run AttackPlayer_Exit behind the entry and switch off
    // what it had just switched on.
    _state = State::None;
    SetState(State::WaitPlayer);
}

void Enemy::OnDisable() {
    _applyDamageEvent->Del(Quarn::CustomEvent::Bind<&Enemy::OnApplyDamage>(this), DamageOrder);
    if (_aiBehaviour) _aiBehaviour->enabled(false);
    _viewBehaviour.enabled(false);
}

// The state step comes first, so an AI enabled by AttackPlayer_Enter gets its Run in the same
// frame.
void Enemy::Update() {
    switch (_state) {
        case State::WaitPlayer: WaitPlayer_Update(); break;
        case State::AttackPlayer: AttackPlayer_Update(); break;
        default: break;
    }
    if (_aiBehaviour) _aiBehaviour->Run();
}

void Enemy::SetState(State state) {
    const State old = _state;
    switch (state) {
        case State::None: break;
        case State::WaitPlayer: WaitPlayer_Enter(); break;
        case State::AttackPlayer: AttackPlayer_Enter(); break;
        default: Death_Enter(state); break;
    }
    // Waiting has the view and the stage registrator on too, so a death from there needs the same
    // switching off. For example, WaitPlayer to DieFire runs Death_Enter, then AttackPlayer_Exit,
    // then stores DieFire.
    if (old == State::AttackPlayer || (old == State::WaitPlayer && IsDeathState(state))) AttackPlayer_Exit();
    _state = state;
    // A dead enemy refuses further hits and blasts, so a death is counted once.
    if (IsDeathState(state)) world().System<EnemyKills>().Count(StateName(state));
}

void Enemy::WaitPlayer_Enter() {
    if (_animator) _animator->CrossFadeInFixedTime("idle-simple", IdleCrossFade);
    _viewBehaviour.enabled(true);
    _stageTargetRegistrator.enabled(true);
    // Stays on through the attack as well: Die_Enter turns it off, not AttackPlayer_Exit.
    _ignoreDamageAbility.enabled(true);
}

// Both conditions are needed to start the attack, but AttackPlayer_Update rechecks only the run
// state, so a player leaving the stage does not end it.
void Enemy::WaitPlayer_Update() {
    if (_stageTargetRegistrator.IsPlayerOnStage() && _gameSharedData->isRunState) SetState(State::AttackPlayer);
}

void Enemy::AttackPlayer_Enter() {
    if (_navAgent) _navAgent->enabled(true);
    _viewBehaviour.enabled(true);
    _stageTargetRegistrator.enabled(true);
    if (_aiBehaviour) _aiBehaviour->enabled(true);
}

void Enemy::AttackPlayer_Update() {
    if (!_gameSharedData->isRunState) SetState(State::WaitPlayer);
}

void Enemy::AttackPlayer_Exit() {
    if (_navAgent) _navAgent->enabled(false);
    _viewBehaviour.enabled(false);
    _stageTargetRegistrator.enabled(false);
    if (_aiBehaviour) _aiBehaviour->enabled(false);
}

void Enemy::Die_Enter() {
    _ignoreDamageAbility.enabled(false);
    if (_face) _face->SetDieState();
}

// The handlers share this one hit by reference, and the call returns after they have run.
void Enemy::TakeDamage(int damage, const std::string& method) {
    ApplyDamageEvent hit{damage, method};
    _applyDamageEvent->InvokeRef(hit);
}

bool Enemy::CanTakeDamage(const std::string& method) { return !_ignoreDamageAbility.NeedIgnoreDamage(method); }

void Enemy::OnApplyDamage(ApplyDamageEvent& data, Quarn::CustomEvent::EventOptions&) {
    // Checked here too, since TakeDamage can be called without asking CanTakeDamage first.
    if (_ignoreDamageAbility.NeedIgnoreDamage(data.method)) return;
    if (_state != State::WaitPlayer && _state != State::AttackPlayer) return;
    // The amount is not read: one accepted hit always kills.
    const State death = DeathOf(data.method);
    // Comes to 3.6 up and 1.2 backwards, and must be set before SetState, whose ragdoll entry
    // reads it. Other methods that end in DieRagdoll leave the initial zero, so the body simply
    // drops.
    if (data.method == "shuriken")
        _ragdollVelocity = 4.0f * (0.9f * Engine::Math::Up - 0.3f * transform().forward());
    SetState(death);
}

// Bypasses the damage event, and with it the immunity check. Distance does not weaken the throw:
// an enemy beside the blast and one far off both get 2 away from it plus 4 up.
void Enemy::OnExplosion(glm::vec3 position, float) {
    if (_state != State::AttackPlayer) return;
    // A blast centred on the enemy itself has no direction: it only lifts.
    _ragdollVelocity = 2.0f * Engine::Math::NormalizedOrZero(transform().position() - position) + 4.0f * Engine::Math::Up;
    SetState(State::DieRagdoll);
}

void Enemy::Ragdool_Activate(const glm::vec3& velocity) {
    Engine::Random& random = world().random();
    for (Engine::Rigidbody* body : sceneObject().GetComponentsInChildren<Engine::Rigidbody>()) {
        // Done first, so that the velocity set below goes to a body already under simulation.
        body->isKinematic(false);
        body->drag(RagdollDrag);
        body->angularDrag(RagdollDrag);
        // Drawn in separate statements because C++ does not fix the order in which arguments are
        // evaluated; this keeps the same draw on the same axis.
        const float r1 = random.Range(-1.0f, 1.0f);
        const float r2 = random.Range(-1.0f, 1.0f);
        const float r3 = random.Range(-1.0f, 1.0f);
        const glm::quat turn =
            Engine::Math::Euler(RagdollTurnDegrees * r1, RagdollTurnDegrees * r2, RagdollTurnDegrees * r3);
        body->velocity(turn * velocity);
    }
    // An animator left running would keep writing its pose over the physics.
    if (_animator) _animator->enabled(false);
}

void Enemy::Destroy(float delay) { world().Destroy(&sceneObject(), delay); }

// Without a template the icon is dropped. The instance is kept, so later icons join the same row.
void Enemy::CharactersIconsList_AddIcon(Engine::Sprite* sprite) {
    if (!_characterIconsListInstance) {
        if (!_characterIconsListTemplate) return;
        _characterIconsListInstance = world().Instantiate(*_characterIconsListTemplate, &transform());
        _characterIconsListInstance->transform().localPosition({0, _characterIconsListY, 0});
    }
    _characterIconsListInstance->AddIcon(sprite);
}

// Hides the row without destroying it, and does nothing if no icon was ever added.
void Enemy::CharactersIconsList_Diactivate() {
    if (_characterIconsListInstance) _characterIconsListInstance->sceneObject().SetActive(false);
}

}  // namespace Client::Enemies
