// Enemies headless: one frame with N enemies (half waiting on a stage the
// player has not reached, half attacking on the player's stage; no AI)
// against the same frame with none, of primitive bodies and of the shipped
// melee enemy (animated, 16 jointed parts); one hit that kills; and the hits
// that kill nothing (immune, soaked by a shield), which must not allocate.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../support/EnemyRunLinks.h"
#include "../support/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PreferenceStore.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/enemies/CharacterShield.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFace.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SharedData.h"
#include "game/props/FxService.h"
#include "game/runtime/GameRuntime.h"
#include "game/stages/Stage.h"
#include "game/stages/StagesParent.h"

namespace {

using Client::Enemies::Enemy;

// Two stages 20 units apart, the player on the second during a run; the
// registry an enemy wakes with; enemies of a body renderer, two limbs with
// kinematic bodies, an animator idling and a face with two eyes.
struct Arena {
    // The controller, links and skill stand before the world because members are destroyed in
    // reverse order: the world and its enemies, which point at them, go first.
    Engine::AnimatorController controller;
    EnemyRunLinks links;
    Client::SkillConfig shuriken;  // what the shields soak
    Engine::World world;
    Client::Stages::Stage* stages[2] = {};

    Arena() {
        controller.states().push_back(Engine::AnimatorState{"idle-simple", {}});
        shuriken.damageMethod = "shuriken";
        world.CreateObject("Camera")->AddComponent<Engine::Camera>()->isMain(true);
        // Services are linked in the constructor, so they are in the registry before the first
        // enemy is spawned.
        Quarn::SceneLinkRegistrator::AddLink(world.CreateObject("Fx")->AddComponent<Client::Services::FxService>());
        links.AddMaterials(world);
        auto* parent = world.CreateObject("Stages")->AddComponent<Client::Stages::StagesParent>();
        Quarn::SceneLinkRegistrator::AddLink(parent);
        for (int i = 0; i < 2; ++i) {
            Engine::SceneObject* object = world.CreateObject("Stage", &parent->transform());
            // Stage 0 is centred at z = 0 and stage 1 at z = 20.
            object->transform().position({0, 0, 20.0f * i});
            stages[i] = object->AddComponent<Client::Stages::Stage>();
            Engine::SceneObject* ground = world.CreateObject("Ground", &object->transform());
            // A box one unit high, centred at -0.5, has its top at y = 0, the height at which
            // Place puts the enemies. With a side of 19 it reaches 9.5 units from the centre,
            // which leaves a gap of one unit between the stages.
            ground->transform().localPosition({0, -0.5f, 0});
            ground->AddComponent<Engine::BoxCollider>()->size({19, 1, 19});
        }
        // No frame has run yet, so the physics world is told explicitly where the new colliders
        // are.
        world.System<Engine::PhysicsWorld>().SyncTransforms();
        // These two flags decide which enemies attack: those spawned on stage 1 find the player
        // there during a run, while those on stage 0 go on waiting.
        stages[1]->isPlayerOnStage(true);
        links.runFlags.isRunState = true;
    }
    // The body of a destructor runs before the members are destroyed, so the registry is emptied
    // while the objects linked in it still exist.
    ~Arena() { Quarn::SceneLinkRegistrator::ClearForTests(); }

    // Fills a stage row by row, 18 to a row and one unit apart. Index 20 on stage 1 gives column 2
    // and row 1, so x = -7 and z = 20 - 9 + 1 = 12. The division must stay an integer one, or rows
    // would slant. The highest index used here, 299, falls in row 16 at 7 units past the centre,
    // still on the ground box.
    static glm::vec3 Place(int stage, int index) {
        return {-9.0f + (index % 18), 0, 20.0f * stage - 9.0f + index / 18};
    }

    // A copy of the shipped melee enemy, facing the player's side.
    Enemy* SpawnShipped(int stage, int index) {
        // Loaded on the first call and kept for later ones, so an arena that spawns no shipped
        // enemy does not open the content folder.
        if (!shipped) {
            auto& content = world.System<Engine::Content>();
            content.Open(SPELLPATH_SOURCE_DIR "/content");
            Engine::AddRenderLoaders(content);
            shipped = content.LoadTemplate("templates/characters/melee.json");
        }
        const glm::quat facing = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
        return world.Instantiate(*shipped, Place(stage, index), facing)->GetComponent<Enemy>();
    }
    Engine::SceneObject* shipped = nullptr;  // owned by the content

    // Builds the enemy as a detached tree and attaches it as the last step, so its children and
    // fields are in place before it joins the world. With fireOnly it gets an entry in its damage
    // ability; with shieldHitPoints above zero it gets a shield child. The world owns the enemy,
    // and the returned pointer is good only until the enemy is destroyed.
    Enemy* Spawn(int stage, int index, bool fireOnly = false, int shieldHitPoints = 0) {
        auto root = world.CreateDetached("Enemy");
        root->transform().position(Place(stage, index));
        root->AddComponent<SharedObject>();
        auto* enemy = root->AddComponent<Enemy>();
        auto body = world.CreateDetached("Model");
        auto* animator = body->AddComponent<Engine::Animator>();
        animator->controller(&controller);
        auto* renderer = body->AddComponent<Engine::SkinnedMeshRenderer>();
        for (float height : {0.9f, 1.6f}) {
            auto limb = world.CreateDetached("Limb");
            limb->layer(6);
            limb->transform().localPosition({0, height, 0});
            limb->AddComponent<Engine::BoxCollider>()->size({0.3f, 0.3f, 0.3f});
            // Kinematic bodies are placed by their transforms, so gravity does not pull the limbs
            // off the model.
            limb->AddComponent<Engine::Rigidbody>()->isKinematic(true);
            body->AddChild(std::move(limb));
        }
        auto face = world.CreateDetached("Face");
        face->AddComponent<Engine::SpriteRenderer>();
        auto* faceComponent = face->AddComponent<Client::Enemies::EnemyFace>();
        for (int eye = 0; eye < 2; ++eye) face->AddChild(world.CreateDetached("Eye"))->AddComponent<Engine::SpriteRenderer>();
        body->AddChild(std::move(face));
        auto lookAt = world.CreateDetached("LookAt");
        lookAt->transform().localPosition({0, 1.5f, 0});
        // Fields are reached by name as plain strings, so a field renamed in the game code must be
        // renamed here as well.
        auto& registrator = Field<Client::Stages::StageTargetRegistrator>(*enemy, "_stageTargetRegistrator");
        Field<Engine::Ref<Engine::Transform>>(registrator, "_playerLookAtPoint") = &lookAt->transform();
        root->AddChild(std::move(lookAt));
        root->AddChild(std::move(body));
        // The pointers taken from body and face are still good after the moves above: moving a
        // unique_ptr hands over ownership and leaves the object where it is.
        Field<Engine::Ref<Engine::Animator>>(*enemy, "_animator") = animator;
        Field<Engine::Ref<Engine::SkinnedMeshRenderer>>(*enemy, "_skinnedMeshRenderer") = renderer;
        Field<Engine::Ref<Client::Enemies::EnemyFace>>(*enemy, "_face") = faceComponent;
        Field<Engine::Ref<Engine::Material>>(*enemy, "_grayMaterial") = &links.gray;
        // The list receives the fire skill; BM_ImmuneHit then strikes with a different method and
        // relies on the enemy surviving.
        if (fireOnly)
            Field<std::vector<Engine::Ref<Client::SkillConfig>>>(
                Field<Client::Enemies::IgnoreDamageAbility>(*enemy, "_ignoreDamageAbility"), "_ignoreSpells")
                .emplace_back(&links.fire);
        if (shieldHitPoints > 0) {
            auto shield = world.CreateDetached("Shield");
            auto* soaking = shield->AddComponent<Client::Characters::CharacterShield>();
            Field<Client::Characters::Health>(*soaking, "_health") = Client::Characters::Health(shieldHitPoints);
            // The skill's damageMethod is the string "shuriken" set in the constructor, and
            // BM_ShieldHit passes the same string. The two have to agree for the shield case to
            // measure soaking.
            Field<std::vector<Engine::Ref<Client::SkillConfig>>>(*soaking, "_absorbedSpells").emplace_back(&shuriken);
            root->AddChild(std::move(shield));
        }
        world.Attach(std::move(root));
        return enemy;
    }
};

// Spawns the enemies, lets one untimed frame settle their states and then times frames of the same
// length.
void FrameWithEnemies(benchmark::State& state, bool shipped) {
    Client::RegisterTypes();
    Arena arena;
    const int count = static_cast<int>(state.range(0));
    // Even numbers go to stage 0 and odd ones to stage 1, with i / 2 as the place on the stage: i
    // = 7 becomes place 3 on stage 1. Of 200 enemies, 100 stand on each.
    for (int i = 0; i < count; ++i) shipped ? arena.SpawnShipped(i % 2, i / 2) : arena.Spawn(i % 2, i / 2);
    arena.world.Frame(1.0f / 60);  // the attackers on the player's stage start attacking
    // Counted after the first frame and reported beside the time, so a run in which the enemies
    // failed to start attacking can be told from a good one.
    int attacking = 0;
    for (const Enemy* enemy : arena.world.FindObjectsOfType<Enemy>()) attacking += enemy->state() == Enemy::State::AttackPlayer;
    for (auto _ : state) arena.world.Frame(1.0f / 60);
    state.counters["enemies"] = count;
    state.counters["attacking"] = attacking;
}
void BM_FrameWithEnemies(benchmark::State& state) { FrameWithEnemies(state, false); }
void BM_FrameWithShippedEnemies(benchmark::State& state) { FrameWithEnemies(state, true); }
// The run with 0 enemies is the cost of the arena itself. The difference between the two times
// divided by 200 is the cost of one enemy.
BENCHMARK(BM_FrameWithEnemies)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithShippedEnemies)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_KillingHit(benchmark::State& state) {
    Arena arena;
    int spawned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The place cycles through 0 to 299, and spawning happens with the clock stopped, so the
        // hit alone is timed.
        Enemy* enemy = arena.Spawn(0, spawned++ % 300);
        // The counter has already gone up, so this runs on the 300th spawn, before that enemy is
        // struck. One frame of 11 seconds outlasts the ten, which clears the 299 struck before it
        // and frees their places for the next round.
        if (spawned % 300 == 0) arena.world.Frame(11);  // the corpses' ten seconds are up
        state.ResumeTiming();
        enemy->TakeDamage(1, "fireball");
    }
}
BENCHMARK(BM_KillingHit);

// Hits that leave the enemy standing: immune, and soaked by a shield.
void NonKillingHits(benchmark::State& state, bool fireOnly, int shieldHitPoints, const std::string& method) {
    Arena arena;
    Enemy* enemy = arena.Spawn(0, 0, fireOnly, shieldHitPoints);
    // The first hit may set up things that later hits reuse, so it is made before the allocation
    // count is read.
    enemy->TakeDamage(1, method);  // warm up
    const uint64_t before = AllocationCount();
    for (auto _ : state) enemy->TakeDamage(1, method);
    // Averaged over the iterations: a single allocation in each hit would show as 1.
    state.counters["allocations/hit"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    // The enemy stands on stage 0, where the player is not, so any state but WaitPlayer means the
    // hit had an effect. The run is then reported as an error, since its time would not be that of
    // a harmless hit.
    if (enemy->state() != Enemy::State::WaitPlayer) state.SkipWithError("the hit killed");
}
void BM_ImmuneHit(benchmark::State& state) { NonKillingHits(state, true, 0, "fly-words-attack"); }
// 1 << 30 is 1,073,741,824 hit points, so hits of 1 do not wear the shield out during the run.
void BM_ShieldHit(benchmark::State& state) { NonKillingHits(state, false, 1 << 30, "shuriken"); }
BENCHMARK(BM_ImmuneHit);
BENCHMARK(BM_ShieldHit);

}  // namespace

BENCHMARK_MAIN();
