#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/common/IProjectileCollisionHandler.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PointerInput.h"
#include "game/player/Raycaster.h"
#include "game/props/FxService.h"
#include "support/AuthoredField.h"

// Something that can be hit: it notes every hit with the time it came, and
// answers CanTakeDamage as told. The notes outlive the object.
class HitRecorder : public Engine::Component, public Client::Weapons::IProjectileCollisionHandler {
public:
    struct Hit {
        int damage;
        std::string method;
        double time;
    };
    std::shared_ptr<std::vector<Hit>> hits = std::make_shared<std::vector<Hit>>();
    bool canTake = true;

    void TakeDamage(int damage, const std::string& method) override {
        hits->push_back({damage, method, world().time().time});
    }
    bool CanTakeDamage(const std::string&) override { return canTake; }
};

// A level's shooting set-up without content: a game camera at the origin
// looking along +z, an effect service with one world effect "Impact", the
// pointer catcher (pressed in code), all registered as shared objects, and
// a rig whose ray caster tests layer 3 (ground) and 6 (enemies) for aiming
// and layer 6 for remote strikes. Screens are 540 × 960; the pointer rests
// on the centre, so the mouse ray runs along +z.
struct ShootingFixture : ::testing::Test {
    static constexpr int GroundLayer = 3;
    static constexpr int EnemyLayer = 6;
    static constexpr glm::vec2 Centre{270, 480};

    ShootingFixture() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        world.System<Engine::Input>().screenSize({540, 960});

        camera = world.CreateObject("Camera")->AddComponent<Engine::Camera>();
        Quarn::SceneLinkRegistrator::AddLink(camera);

        auto fx = world.CreateDetached("Fx");
        auto impact = world.CreateDetached("Impact");
        impact->AddComponent<Engine::ParticleSystem>()->settings().playOnAwake = false;
        fx->AddChild(std::move(impact));
        fxService = fx->AddComponent<Client::Services::FxService>();
        world.Attach(std::move(fx));
        Quarn::SceneLinkRegistrator::AddLink(fxService);

        pointer = world.CreateObject("Pointer")->AddComponent<Client::Players::PointerInput>();
        Quarn::SceneLinkRegistrator::AddLink(pointer);

        auto rig = world.CreateDetached("Rig");
        rig->AddComponent<SharedObject>();
        auto* raycaster = rig->AddComponent<Client::Players::Raycaster>();
        Field<Engine::LayerMask>(*raycaster, "_groundEnemyMask") = {1 << GroundLayer | 1 << EnemyLayer};
        Field<Engine::LayerMask>(*raycaster, "_enemyMask") = {1 << EnemyLayer};
        this->rig = &world.Attach(std::move(rig))->transform();

        for (const char* state : {"idle", "shot", "fail"}) handsStates.states().push_back(Engine::AnimatorState{state, {}});
    }
    ~ShootingFixture() override { Quarn::SceneLinkRegistrator::ClearForTests(); }

    template <class T, class Owner>
    static T& Field(Owner& owner, const char* name) {
        return TestSupport::AuthoredField<T>(owner, name);
    }

    // A static box of `size` centred at `position` on `layer`.
    Engine::SceneObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer) {
        auto* object = world.CreateObject(name);
        object->transform().position(position);
        object->layer(layer);
        object->AddComponent<Engine::BoxCollider>()->size(size);
        return object;
    }
    // A box whose handler sits on its parent, as on a character.
    HitRecorder* Target(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = EnemyLayer) {
        auto* owner = world.CreateObject(name);
        auto* part = Box(name + "Part", position, size, layer);
        part->transform().SetParent(&owner->transform());
        return owner->AddComponent<HitRecorder>();
    }

    // Hands with idle, shot and fail states (no clips) under a detached weapon.
    Client::Players::PlayerHandsView* Hands(Engine::SceneObject& weapon, float shotDelay) {
        auto hands = world.CreateDetached("Hands");
        auto* animator = hands->AddComponent<Engine::Animator>();
        animator->controller(&handsStates);
        auto* view = hands->AddComponent<Client::Players::PlayerHandsView>();
        Field<Engine::Ref<Engine::Animator>>(*view, "_animator") = animator;
        Field<std::string>(*view, "_shotName") = "shot";
        Field<float>(*view, "_shotDelay") = shotDelay;
        weapon.AddChild(std::move(hands));
        return view;
    }
    const std::string& HandsState(Engine::SceneObject& weapon) {
        return weapon.Find("Hands")->GetComponent<Engine::Animator>()->currentStateName();
    }

    // The catcher's events as the event system sends them; the up comes
    // where the finger last was.
    void Press(glm::vec2 at = Centre) { pointer->OnPointerDown(At(at)); }
    void Drag(glm::vec2 to) { pointer->OnDrag(At(to)); }
    void Release() { pointer->OnPointerUp(At(pointer->position())); }
    static Engine::PointerEventData At(glm::vec2 position) {
        Engine::PointerEventData data;
        data.position = position;
        return data;
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) world.Frame(dt);
    }

    Engine::AnimatorController handsStates;  // outlives the animators of the world
    Engine::World world;
    Engine::Camera* camera = nullptr;
    Client::Services::FxService* fxService = nullptr;
    Client::Players::PointerInput* pointer = nullptr;
    Engine::Transform* rig = nullptr;
};
