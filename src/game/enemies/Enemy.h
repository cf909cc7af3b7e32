#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "game/common/IExplosionHandle.h"
#include "game/enemies/ApplyDamageEvent.h"
#include "game/enemies/IgnoreDamageAbility.h"
#include "game/enemies/ViewBehaviour.h"
#include "game/framework/Behaviour.h"
#include "game/framework/OrderableEvent.h"
#include "game/common/IProjectileCollisionHandler.h"
#include "game/stages/StageTargetRegistrator.h"

namespace Engine {
struct CharacterSliceResult;
struct Time;
class Animator;
class CharacterSlicer;
class Material;
class NavMeshAgent;
class ParticleSystem;
class SkinnedMeshRenderer;
class Sprite;
}  // namespace Engine

namespace Client {
class SharedData;
}

namespace Client::Services {
class FxService;
}

namespace Client::Characters {
class CharacterIconsList;
}

namespace Client::Enemies {

class EnemyFace;

// The root of an enemy character: its state machine (waiting, attacking,
// one final death state per element), its entry point for hits and blasts,
// and the hub of its parts. Any accepted hit kills; only a shield absorbs.
//
// It publishes its parts as internal links and owns the internal damage
// channel: the shield (order 90) sees a hit before the enemy (order 100).
class Enemy : public Engine::Component, public Client::Weapons::IProjectileCollisionHandler, public IExplosionHandle {
public:
    enum class State : int32_t {
        None = 0,
        WaitPlayer = 1,
        AttackPlayer = 2,
        DieRagdoll = 3,
        DieFlySwords = 4,
        DieIceFreeze = 5,
        DieLightning = 6,
        DieArrow = 7,
        DieFire = 8,
        DieBat = 9,
        DieWind = 10,
        DieBlackHole = 11,
        DieSpiders = 12,
    };
    static constexpr float IdleCrossFade = 0.25f;
    static constexpr float RagdollDestroyDelay = 10.0f;

    static bool IsDeathState(State state) { return state >= State::DieRagdoll; }
    static const char* StateName(State state);

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    State state() const { return _state; }
    // Its stage and the point the player looks at (read by the autoplayer).
    const Client::Stages::StageTargetRegistrator& stageTarget() const { return _stageTargetRegistrator; }
    // The elements that can hurt it (read by the autoplayer and the content checks).
    const IgnoreDamageAbility& ignoreDamageAbility() const { return _ignoreDamageAbility; }
    const ViewBehaviour& viewBehaviour() const { return _viewBehaviour; }

    // IProjectileCollisionHandler: raises the hit on the damage channel;
    // when it returns, any death has begun.
    void TakeDamage(int damage, const std::string& method) override;
    // False only for an element the enemy is immune to (state and shield aside).
    bool CanTakeDamage(const std::string& method) override;

    // IExplosionHandle: an attacking enemy is thrown as a ragdoll away from
    // the blast; waiting enemies and corpses stay. The radius is not used.
    void OnExplosion(glm::vec3 position, float radius) override;

    // The icon row above the head, made on the first icon.
    void CharactersIconsList_AddIcon(Engine::Sprite* sprite);
    void CharactersIconsList_Diactivate();

    // Used by the deaths: the element restriction off (icons hidden) and the dead face.
    void Die_Enter();
    // Every rigid body of the enemy falls freely, launched with `velocity`
    // turned by up to 10 degrees per axis, a fresh turn per body.
    void Ragdool_Activate(const glm::vec3& velocity);
    // Destroys the enemy's whole object after `delay` seconds (0: end of frame).
    void Destroy(float delay);

    // Moves the material's main colour to `targetColor` along an ease-in-out
    // curve, one step a frame of `time`; the last step sets the target exactly.
    static Engine::Routine MaterialColorTween(const Engine::Time& time, Engine::Material& material,
                                              glm::vec4 targetColor, float duration);

private:
    // Runs the entry of `state`, then AttackPlayer_Exit when leaving the
    // attack (or leaving the wait for a death), then stores it: the exit
    // comes after the entry.
    void SetState(State state);
    void WaitPlayer_Enter();
    void WaitPlayer_Update();
    void AttackPlayer_Enter();
    void AttackPlayer_Update();
    void AttackPlayer_Exit();
    // The death of one element; runs at once inside SetState.
    void Death_Enter(State state);
    void DieRagdollBack_Enter();
    Engine::Routine DieFlySwords_Process();
    Engine::Routine DieIceFrezee_Process();
    Engine::Routine DieLightning_Process();
    Engine::Routine DieArrow_Process();
    Engine::Routine DieFire_Process();
    Engine::Routine DieBat_Process();
    void DieWind_Enter();
    void DieWind_OnSliceComplete(const Engine::CharacterSliceResult& result);
    Engine::Routine DieBlackHole_Process();
    Engine::Routine DieSpiders_Process();
    // Freezes the fallen ragdoll where it lies once all its parts are still.
    void FreezeRagdollOnceStill();
    // The body in the gray material; the living model hidden.
    void Gray();
    void HideModel();
    // A copy of `original` in the scene root, or none without a template.
    Engine::SceneObject* CopyInRoot(const Engine::SceneObject* original, const glm::vec3& position,
                                    const glm::quat& rotation);
    // Each direct child's particle effect emits from the body and plays.
    void PlayChildrenOnBody(Engine::SceneObject* effect);
    void PlayWorld(const std::string& name, const glm::vec3& position);
    void PlaySound(const char* name);
    glm::vec3 LocalPoint(const glm::vec3& local) const;
    void OnApplyDamage(ApplyDamageEvent& data, Quarn::CustomEvent::EventOptions& options);

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    Engine::Ref<EnemyFace> _face;
    Engine::Ref<Engine::NavMeshAgent> _navAgent;
    Engine::Ref<Engine::CharacterSlicer> _characterSlicer;  // cuts the body for the wind death
    ViewBehaviour _viewBehaviour;
    Client::Stages::StageTargetRegistrator _stageTargetRegistrator;
    std::unique_ptr<Quarn::Behaviour> _aiBehaviour;  // the AI the content names; none for a standing enemy
    IgnoreDamageAbility _ignoreDamageAbility;
    Engine::Ref<Engine::Material> _iceMaterial;
    Engine::Ref<Engine::Material> _grayMaterial;
    Engine::Ref<Engine::SceneObject> _fireFxTemplate;
    Engine::Ref<Engine::SceneObject> _fireAshFxTemplate;
    Engine::Ref<Engine::SceneObject> _spidersFxTemplate;
    Engine::Ref<Engine::SceneObject> _skeletonPose1Template;
    Engine::Ref<Engine::ParticleSystem> _blackHoleFxTemplate;
    Client::SharedData* _gameSharedData = nullptr;  // lives as long as the scene
    Engine::Ref<Client::Services::FxService> _fxService;
    Quarn::CustomEvent::OrderableEvent<ApplyDamageEvent>* _applyDamageEvent = nullptr;  // owned by this character
    State _state = State::None;
    glm::vec3 _ragdollVelocity{0};
    Engine::Ref<Client::Characters::CharacterIconsList> _characterIconsListTemplate;
    float _characterIconsListY = 1.0f;
    Engine::Ref<Client::Characters::CharacterIconsList> _characterIconsListInstance;
};

}  // namespace Client::Enemies
