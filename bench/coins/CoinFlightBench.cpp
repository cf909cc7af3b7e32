// The coin flight: the cost of one frame with N coins in flight (the coins
// do not advance, so N stays put) against an empty frame, and a whole win
// burst of 8 coins from launch to the last arrival at 60 frames a second.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/data/JsonFields.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/progression/Money.h"
#include "game/ui/CoinParticlesCollector.h"
#include "game/ui/CoinPartilces.h"

namespace {

using Client::Ui::CoinPartilces;

// A coin layer with a collector, one flight kind and a linear curve.
struct Layer {
    Engine::World world;
    Client::Money money;
    std::unique_ptr<Engine::SceneObject> coin = world.CreateDetached("Coin");
    CoinPartilces* coins = nullptr;

    Layer() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        Quarn::SceneLinkRegistrator::AddLink(&money);
        world.CreateObject("Coin", &coin->transform());  // the sprite's object
        Engine::SceneObject* target = world.CreateObject("Wallet");
        target->transform().position({400, 880, 0});
        auto layer = world.CreateDetached("CoinLayer");
        layer->AddComponent<SharedObject>();
        Engine::JsonReadContext context;
        context.ids = {{"coin", coin.get()}, {"wallet", target}};
        Engine::ReadObjectFields(
            *layer->AddComponent<CoinPartilces>(),
            {{"_templates", {{{"ref", "coin"}}}},
             {"_targetPositions", {{{"ref", "wallet"}}}},
             {"_moveCurve",
              {{"keys",
                {{{"time", 0}, {"value", 0}, {"inTangent", 1}, {"outTangent", 1}},
                 {{"time", 1}, {"value", 1}, {"inTangent", 1}, {"outTangent", 1}}}}}}},
            context, "");
        layer->AddComponent<Client::Ui::CoinParticlesCollector>();
        coins = world.Attach(std::move(layer))->GetComponent<CoinPartilces>();
    }
    ~Layer() { Quarn::SceneLinkRegistrator::ClearForTests(); }
};

void BM_FrameWithCoinsInFlight(benchmark::State& state) {
    Layer layer;
    const int count = static_cast<int>(state.range(0));
    if (count > 0) layer.coins->Play(CoinPartilces::Space::CameraCanvas, {0, 0, 0}, count, count, 0);
    for (auto _ : state) layer.world.Frame(0);
    state.counters["coins"] = static_cast<double>(layer.coins->coinsMove().size());
}
BENCHMARK(BM_FrameWithCoinsInFlight)->Arg(0)->Arg(8)->Arg(64)->Arg(256);

void BM_WinBurstToTheLastArrival(benchmark::State& state) {
    Layer layer;
    int frames = 0;
    for (auto _ : state) {
        layer.coins->Play(CoinPartilces::Space::CameraCanvas, {-100, -200, 0}, 100, 8, 0);
        while (!layer.coins->coinsMove().empty()) {
            layer.world.Frame(1.0f / 60);
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["wallet"] = layer.money.amount() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WinBurstToTheLastArrival);

}  // namespace

BENCHMARK_MAIN();
