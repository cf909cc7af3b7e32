/*
 * Sets up a small world in which enemy code really runs, and lets a test drive it step by step.
 * The constructor fills plain member assets, publishes some of them in the process-wide link
 * registry and builds the stage. Spawn then assembles an enemy outside the world, writes its
 * private fields by name and attaches it, which wakes it. From there a test changes shared state
 * (run flags, player on stage, held element) and advances frames so that the enemy reacts. The
 * registry outlasts a single test, so it is emptied at both ends of the fixture's life.
 */
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/enemies/CharacterIconsList.h"
#include "game/enemies/CharacterShield.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFace.h"
#include "game/enemies/HealthBar_InstanceCanvas.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/common/PlayerWeaponUpdateExtEvent.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SharedData.h"
#include "game/props/FxService.h"
#include "game/stages/Stage.h"
#include "game/stages/StagesParent.h"
#include "support/AuthoredField.h"
#include "support/TempFolder.h"

// A stage (ground top at y = 0) and what an enemy finds in the registry: run
// flags, a player model of three elements (fire, ice, shuriken; all open
// unless told), an effect service, a main camera and a material
// configuration with one "Enemy" and one "EnemyIgnoreDamage" look per
// element. Spawn builds an enemy of a few primitives: a model with an
// animator ("idle-simple"), a body renderer, two limbs with kinematic
// bodies, a face with two eyes, and optionally a shield (soaking shuriken
// unless told).
struct EnemyFixture : ::testing::Test {
    static constexpr int EnemyLayer = 6;
    static constexpr int ElementCount = 3;
    // The values double as indexes into elements, icons, eyes, looks and ignoredLooks, and as the
    // ids HoldElement sends, so their order must match the methods list in the constructor.
    enum Element { Fire = 0, Ice = 1, Shuriken = 2 };

    using Enemy = Client::Enemies::Enemy;
    using State = Enemy::State;

    // Returns a reference into the object, so assigning to the result writes the private field
    // itself. The name is a plain string: a field renamed or retyped in the game code has to be
    // changed at the callers too.
    template <class T, class Owner>
    static T& Field(Owner& owner, const char* name) {
        return TestSupport::AuthoredField<T>(owner, name);
    }

    EnemyFixture() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        controller.states().push_back(Engine::AnimatorState{"idle-simple", {}});

        const char* methods[ElementCount] = {"fireball", "ice-freeze", "shuriken"};
        for (int i = 0; i < ElementCount; ++i) {
            elements[i].damageMethod = methods[i];
            elements[i].saveKey = std::string("skill-") + methods[i];
            elements[i].sprite = &icons[i];
            elements[i].enemyEyeSprite = &eyes[i];
            // The costs are 0, 1 and 1, so opening the first n elements costs n - 1 in total,
            // which is what OpenElements stores. For two elements that is 0 + 1 = 1, leaving
            // shuriken closed.
            elements[i].experienceForOpen = i == 0 ? 0 : 1;
            looks[i].name(std::string("Enemy ") + methods[i]);
            ignoredLooks[i].name(std::string("Ignored ") + methods[i]);
        }
        OpenElements(ElementCount);
        Quarn::SceneLinkRegistrator::AddLink(&model);
        Quarn::SceneLinkRegistrator::AddLink(&runFlags);

        auto* camera = world.CreateObject("Camera")->AddComponent<Engine::Camera>();
        camera->isMain(true);
        camera->transform().position({0, 2, -6});
        events = world.CreateObject("Events")->AddComponent<SharedObject>();
        fxService = world.CreateObject("Fx")->AddComponent<Client::Services::FxService>();
        Quarn::SceneLinkRegistrator::AddLink(fxService);

        auto* config = world.CreateObject("Materials")->AddComponent<Client::SceneMaterialConfig>();
        auto& slots = Field<std::vector<Client::SceneMaterialConfig::MaterialsSlot>>(*config, "_materialsSlots");
        slots.resize(2);
        slots[0].name = "Enemy";
        slots[1].name = "EnemyIgnoreDamage";
        for (int i = 0; i < ElementCount; ++i) {
            // Materials go in by element order, so entry i of either slot belongs to element i:
            // Ice (1) finds looks[1] or ignoredLooks[1].
            slots[0].materials.emplace_back(&looks[i]);
            slots[1].materials.emplace_back(&ignoredLooks[i]);
        }
        Quarn::SceneLinkRegistrator::AddLink(config);

        stages = world.CreateObject("Stages")->AddComponent<Client::Stages::StagesParent>();
        Quarn::SceneLinkRegistrator::AddLink(stages);
        Engine::SceneObject* stageObject = world.CreateObject("Stage", &stages->transform());
        stage = stageObject->AddComponent<Client::Stages::Stage>();
        Engine::SceneObject* ground = world.CreateObject("Ground", &stageObject->transform());
        // The box is 1 high and centred at -0.5, so its top lies at -0.5 + 0.5 = 0; it reaches 10
        // units each way in x and z.
        ground->transform().position({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->size({20, 1, 20});
        world.System<Engine::PhysicsWorld>().SyncTransforms();

        BuildIconRowTemplate();
    }
    // A destructor body runs before the members are destroyed, so the links to model and runFlags
    // are gone while both still exist.
    ~EnemyFixture() override { Quarn::SceneLinkRegistrator::ClearForTests(); }

    // The first `count` elements are open.
    void OpenElements(int count) {
        // Set before Init and LoadElements so that both work from the new figure. A test may call
        // this again to narrow the open set, but before Spawn, since an enemy with randomSpell
        // binds as it wakes.
        Field<int>(model, "_openElementExperience") = count - 1;
        model.Init();
        std::vector<Engine::Ref<Client::SkillConfig>> configs;
        for (auto& element : elements) configs.emplace_back(&element);
        model.LoadElements(configs, store);
    }

    struct Options {
        // These go into _ignoreSpells, yet they are the elements that can hurt the enemy: with
        // {Fire} only "fireball" gets through, and an empty list lets any method through.
        std::vector<Element> spells = {};
        bool randomSpell = false;
        int shieldHitPoints = 0;  // 0: no shield
        std::vector<Element> shieldSpells = {Shuriken};  // what the shield soaks
        glm::vec3 position{0, 0, 2};
        // Adds parts (an agent, an AI) before the enemy wakes.
        std::function<void(Engine::SceneObject& root, Enemy& enemy)> build = {};
    };

    Enemy* Spawn(const Options& options) { return Spawn(options, nullptr); }
    Enemy* Spawn() { return Spawn(Options{}); }

    // Builds the enemy detached, then wakes it as a copied template would be.
    Enemy* Spawn(const Options& options, Client::Characters::CharacterShield** shieldOut) {
        // Each part is owned by its local pointer until AddChild or Attach takes it. Moving that
        // pointer does not move the object, so the raw component pointers taken along the way stay
        // valid.
        auto root = world.CreateDetached("Enemy");
        root->transform().position(options.position);
        // Faces -z, towards the player's side.
        root->transform().rotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        root->AddComponent<SharedObject>();
        auto* enemy = root->AddComponent<Enemy>();

        auto model = world.CreateDetached("Model");
        auto* animator = model->AddComponent<Engine::Animator>();
        animator->controller(&controller);
        auto* body = model->AddComponent<Engine::SkinnedMeshRenderer>();
        // A look that belongs to no element, so a test can recognise a body that has not been
        // repainted.
        body->sharedMaterial(&editorLook);
        // Each limb brings one rigid body, so Bodies returns two. A ragdoll draws its random turns
        // body by body, so adding or reordering limbs changes the launches a seed gives.
        for (auto [name, height] : {std::pair{"Hips", 0.9f}, std::pair{"Head", 1.6f}}) {
            auto limb = world.CreateDetached(name);
            limb->layer(EnemyLayer);
            limb->transform().localPosition({0, height, 0});
            limb->AddComponent<Engine::BoxCollider>()->size({0.4f, 0.4f, 0.4f});
            limb->AddComponent<Engine::Rigidbody>()->isKinematic(true);
            model->AddChild(std::move(limb));
        }
        auto face = world.CreateDetached("Face");
        face->AddComponent<Engine::SpriteRenderer>()->sprite(&editorFace);
        auto* faceComponent = face->AddComponent<Client::Enemies::EnemyFace>();
        Field<Engine::Ref<Engine::Sprite>>(*faceComponent, "_dieSprite") = &deadFace;
        // The eyes are the face's only children, left one first, so EyeSprite takes 0 for EyeL and
        // 1 for EyeR.
        for (const char* name : {"EyeL", "EyeR"}) {
            auto eye = world.CreateDetached(name);
            eye->AddComponent<Engine::SpriteRenderer>()->sprite(&editorEye);
            face->AddChild(std::move(eye));
        }
        model->AddChild(std::move(face));
        root->AddChild(std::move(model));

        Field<Engine::Ref<Engine::Animator>>(*enemy, "_animator") = animator;
        Field<Engine::Ref<Engine::SkinnedMeshRenderer>>(*enemy, "_skinnedMeshRenderer") = body;
        Field<Engine::Ref<Client::Enemies::EnemyFace>>(*enemy, "_face") = faceComponent;
        Field<Engine::Ref<Engine::Material>>(*enemy, "_grayMaterial") = &gray;
        // The template stays outside the enemy's tree, so IconRow finds a row only after the enemy
        // has made its own.
        Field<Engine::Ref<Client::Characters::CharacterIconsList>>(*enemy, "_characterIconsListTemplate") = iconRow;
        auto& registrator = Field<Client::Stages::StageTargetRegistrator>(*enemy, "_stageTargetRegistrator");
        auto lookAt = world.CreateDetached("LookAt");
        lookAt->tag("Enemy");
        lookAt->transform().localPosition({0, 1.5f, 0});
        Field<Engine::Ref<Engine::Transform>>(registrator, "_playerLookAtPoint") = &lookAt->transform();
        root->AddChild(std::move(lookAt));
        auto& ability = Field<Client::Enemies::IgnoreDamageAbility>(*enemy, "_ignoreDamageAbility");
        // The order is kept and matters: for {Ice, Fire} the icons follow it and both eyes take
        // the sprite of the first, Ice.
        for (Element spell : options.spells)
            Field<std::vector<Engine::Ref<Client::SkillConfig>>>(ability, "_ignoreSpells").emplace_back(&elements[spell]);
        Field<bool>(ability, "_addRagdomSkillOfPlayerOpenSkills") = options.randomSpell;

        // With 0 hit points no shield is built and *shieldOut is left as the caller set it.
        if (options.shieldHitPoints > 0) {
            auto shieldObject = world.CreateDetached("Shield");
            auto* shield = shieldObject->AddComponent<Client::Characters::CharacterShield>();
            Field<Client::Characters::Health>(*shield, "_health") =
                Client::Characters::Health(options.shieldHitPoints);
            for (Element spell : options.shieldSpells)
                Field<std::vector<Engine::Ref<Client::SkillConfig>>>(*shield, "_absorbedSpells").emplace_back(&elements[spell]);
            auto bar = world.CreateDetached("Bar");
            auto* barCanvas = bar->AddComponent<Client::Characters::HealthBar_InstanceCanvas>();
            barCanvas->barImage = bar->AddComponent<Engine::ImageWidget>();
            Field<Engine::Ref<Client::Characters::HealthBar_InstanceCanvas>>(*shield, "_heathBar") = barCanvas;
            shieldObject->AddChild(std::move(bar));
            if (shieldOut) *shieldOut = shield;
            root->AddChild(std::move(shieldObject));
        }
        if (options.build) options.build(*root, *enemy);
        // Ownership passes to the world here. The returned pointer only observes and must not be
        // used once the enemy has been destroyed, which follows a death after a delay.
        world.Attach(std::move(root));
        return enemy;
    }

    // The body renderer and the rigid bodies of an enemy.
    static Engine::SkinnedMeshRenderer& Body(Enemy& enemy) {
        return *enemy.sceneObject().GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    }
    static std::vector<Engine::Rigidbody*> Bodies(Enemy& enemy) {
        return enemy.sceneObject().GetComponentsInChildren<Engine::Rigidbody>();
    }
    static Engine::SceneObject& Face(Enemy& enemy) { return *enemy.sceneObject().Find("Model/Face"); }
    static Engine::Sprite* EyeSprite(Enemy& enemy, int eye) {
        return Face(enemy).child(eye)->GetComponent<Engine::SpriteRenderer>()->sprite();
    }
    // The icon row under the enemy, or none.
    static Client::Characters::CharacterIconsList* IconRow(Enemy& enemy) {
        return enemy.sceneObject().GetComponentInChildren<Client::Characters::CharacterIconsList>(true);
    }

    void HoldElement(int id) {
        events->GetExternalEvent<Client::Players::PlayerWeaponUpdateExtEvent>().Invoke({id});
    }
    void StartRunOnStage() {
        // Both conditions are set before the frame because a waiting enemy needs the two together
        // to attack. They stay set, so an enemy spawned later attacks after one more frame.
        stage->isPlayerOnStage(true);
        runFlags.isRunState = true;
        world.Frame(0.02f);
    }
    // At the default step 60 frames make one second; tests use 61 or 62 to get just past a
    // whole-second limit despite rounding.
    void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) world.Frame(dt);
    }

    Engine::AnimatorController controller;  // outlives the animators of the world
    Client::SkillConfig elements[ElementCount];
    Engine::Sprite icons[ElementCount], eyes[ElementCount];
    Engine::Sprite editorFace, editorEye, deadFace;
    Engine::Material looks[ElementCount], ignoredLooks[ElementCount], editorLook, gray;
    TempFolder folder;
    Engine::PreferenceStore store{folder / "prefs.json"};
    Client::SharedData runFlags;
    Client::PlayerModel model;
    // Members are destroyed in reverse order, so the world and its objects go before the
    // materials, sprites, elements and controller they point to, and the templates below go before
    // the world that made them.
    Engine::World world;
    std::unique_ptr<Engine::SceneObject> iconRowTemplate, iconTemplate;
    Client::Characters::CharacterIconsList* iconRow = nullptr;
    Client::Services::FxService* fxService = nullptr;
    SharedObject* events = nullptr;  // reaches the process-wide channels
    Client::Stages::StagesParent* stages = nullptr;
    Client::Stages::Stage* stage = nullptr;

private:
    void BuildIconRowTemplate() {
        iconTemplate = world.CreateDetached("Icon");
        auto picture = world.CreateDetached("Picture");
        picture->AddComponent<Engine::ImageWidget>();
        // Tests reach an icon's image through child 0 of the icon, so Picture must stay its first
        // child.
        iconTemplate->AddChild(std::move(picture));
        iconRowTemplate = world.CreateDetached("Icons");
        iconRowTemplate->AddComponent<Engine::Canvas>()->renderMode(Engine::Canvas::RenderMode::WorldSpace);
        iconRow = iconRowTemplate->AddComponent<Client::Characters::CharacterIconsList>();
        // The row only refers to the icon; iconTemplate keeps it alive. The row itself starts
        // without children, so the child count of an enemy's row equals the number of icons added.
        Field<Engine::Ref<Engine::SceneObject>>(*iconRow, "_iconTemplate") = iconTemplate.get();
    }
};
