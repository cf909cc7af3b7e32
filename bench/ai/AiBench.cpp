// Enemy AI headless: N copies of the shipped melee enemy (animated, 16
// jointed kinematic parts, a navigation agent and the melee mind) on one
// stage of a baked floor, walking at a target that never dies and striking
// it once in reach. Reported per enemy and frame, beside the crowd's own
// update of the same agents in the same places.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "../support/EnemyRunLinks.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/PreferenceStore.h"
#include "game/common/IEnemyTarget.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/enemies/DefaultAi.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Health.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SharedData.h"
#include "game/props/FxService.h"
#include "game/runtime/GameRuntime.h"
#include "game/stages/Stage.h"
#include "game/stages/StagesParent.h"

namespace {

using Client::Enemies::DefaultAi;
using Client::Enemies::Enemy;

// What the enemies go for: the player's reach, and hit points that never run out.
class Victim : public Engine::Component, public Client::IEnemyTarget {
public:
    Client::Characters::Health health{1 << 30};
    void TakeDamage(int amount) override { health.Take(amount); }
    bool isAlive() const override { return !health.isZero(); }
    Engine::Transform& transform() const override { return Component::transform(); }
    float radius() const override { return 3.0f; }
};

// One 40 × 40 stage with the player on it during a run, its floor baked
// into the navigation mesh, and `count` melee enemies on rings 6 to 10
// units round the victim at its centre.
struct Pursuit {
    EnemyRunLinks links;
    Engine::World world;
    std::vector<Enemy*> enemies;

    explicit Pursuit(int count) {
        Client::RegisterTypes();
        world.CreateObject("Camera")->AddComponent<Engine::Camera>()->isMain(true);
        Quarn::SceneLinkRegistrator::AddLink(world.CreateObject("Fx")->AddComponent<Client::Services::FxService>());
        links.AddMaterials(world);
        auto* parent = world.CreateObject("Stages")->AddComponent<Client::Stages::StagesParent>();
        Quarn::SceneLinkRegistrator::AddLink(parent);
        Engine::SceneObject* stageObject = world.CreateObject("Stage", &parent->transform());
        auto* stage = stageObject->AddComponent<Client::Stages::Stage>();
        Engine::SceneObject* ground = world.CreateObject("Ground", &stageObject->transform());
        ground->transform().localPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->size({40, 1, 40});
        Quarn::SceneLinkRegistrator::AddLink(world.CreateObject("Victim")->AddComponent<Victim>());
        world.System<Engine::PhysicsWorld>().SyncTransforms();
        world.System<Engine::Navigation>().Bake();
        stage->isPlayerOnStage(true);
        links.runFlags.isRunState = true;

        auto& content = world.System<Engine::Content>();
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        Engine::AddRenderLoaders(content);
        const Engine::SceneObject* melee = content.LoadTemplate("templates/characters/melee.json");
        for (int i = 0; i < count; ++i) {
            const float radius = 6.0f + static_cast<float>(i % 5);
            const float angle = static_cast<float>(i) * 2.39996f;  // the golden angle spreads them evenly
            const glm::vec3 at{radius * std::sin(angle), 0, radius * std::cos(angle)};
            const glm::quat facing = glm::angleAxis(angle + glm::pi<float>(), glm::vec3(0, 1, 0));
            enemies.push_back(world.Instantiate(*melee, at, facing)->GetComponent<Enemy>());
        }
        // Five seconds: everyone walks, the first ones strike.
        for (int frame = 0; frame < 300; ++frame) world.Frame(1.0f / 60);
    }
    ~Pursuit() { Quarn::SceneLinkRegistrator::ClearForTests(); }

    void Count(benchmark::State& state) const {
        int pursuing = 0, attacking = 0;
        for (Enemy* enemy : enemies) {
            const auto* ai = dynamic_cast<const DefaultAi*>(Field<std::unique_ptr<Quarn::Behaviour>>(*enemy, "_aiBehaviour").get());
            pursuing += ai && ai->state() == DefaultAi::State::Pursuit;
            attacking += ai && ai->state() == DefaultAi::State::Attack;
        }
        state.counters["enemies"] = static_cast<double>(enemies.size());
        state.counters["pursuing"] = pursuing;
        state.counters["attacking"] = attacking;
    }
};

// Seconds per enemy and frame (printed with an SI prefix: 3u is 3 µs).
void PerEnemy(benchmark::State& state) {
    state.counters["perEnemy"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Whole frames: AI, crowd, animators, physics and everything else a frame does.
void BM_PursuitFrame(benchmark::State& state) {
    Pursuit pursuit(static_cast<int>(state.range(0)));
    for (auto _ : state) pursuit.world.Frame(1.0f / 60);
    pursuit.Count(state);
    PerEnemy(state);
}
BENCHMARK(BM_PursuitFrame)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The crowd's own update of the same agents (paths, steering, moving), nothing else.
void BM_CrowdUpdate(benchmark::State& state) {
    Pursuit pursuit(static_cast<int>(state.range(0)));
    Engine::NavCrowd& crowd = *pursuit.world.System<Engine::Navigation>().crowd();
    for (auto _ : state) crowd.Update(1.0f / 60);
    pursuit.Count(state);
    PerEnemy(state);
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
