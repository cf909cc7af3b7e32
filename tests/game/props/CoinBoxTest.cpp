/*
 * Breaks the coin box and follows its coins from the spill to the wallet. The fixture loads the
 * game's content, builds the coin layer by hand from JSON fields and links both the money and the
 * layer through SceneLinkRegistrator, so a resting coin has somewhere to fly to. Run steps the
 * world and records the highest number of coins in flight, while a callback stores the value of
 * each arrival. The tests compare these records with the money and with the coins left in the
 * world. The static links are cleared around each test.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <glm/gtx/norm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/JsonFields.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/progression/Money.h"
#include "game/props/Box.h"
#include "game/props/PhysicCoin.h"
#include "game/runtime/GameRuntime.h"
#include "game/ui/CoinParticlesCollector.h"
#include "game/ui/CoinPartilces.h"

namespace {

using Client::Props::Box;
using Client::Props::PhysicCoin;
using Client::Ui::CoinPartilces;

// The shipped coin box and gold coin over a floor, with a coin layer whose
// collector credits a registered wallet; every flight's arrival is noted.
struct CoinBoxTest : ::testing::Test {
    Engine::World world;
    // Taken from world, so world has to be declared first: members are initialised in the order of
    // their declaration.
    Engine::Content& content = world.System<Engine::Content>();
    Client::Money money;
    std::unique_ptr<Engine::SceneObject> sprite = world.CreateDetached("Sprite");
    CoinPartilces* flights = nullptr;
    std::vector<int> arrivals;
    size_t mostInFlight = 0;

    CoinBoxTest() {
        Client::RegisterTypes();
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        Client::SetUpWorld(world);
        // The links are static and outlive a world, so those of an earlier test are dropped before
        // this fixture adds its own.
        Quarn::SceneLinkRegistrator::ClearForTests();
        Quarn::SceneLinkRegistrator::AddLink(&money);

        Engine::SceneObject* eye = world.CreateObject("Main Camera");
        eye->transform().position({0, 3, -8});
        eye->AddComponent<Engine::Camera>()->isMain(true);
        auto* ui = world.CreateObject("Interface Camera")->AddComponent<Engine::Camera>();
        ui->orthographic(true);
        ui->transform().position({0, 0, -100});
        Engine::SceneObject* wallet = world.CreateObject("Wallet");

        auto layer = world.CreateDetached("CoinLayer");
        layer->AddComponent<SharedObject>();
        Engine::JsonReadContext context;
        // These ids are what the "ref" entries below resolve to, which lets live objects of this
        // test stand where a scene file would name its own.
        context.ids = {{"sprite", sprite.get()}, {"wallet", wallet}, {"ui", ui}};
        const nlohmann::json key = {{"time", 1}, {"value", 1}};
        flights = layer->AddComponent<CoinPartilces>();
        // Fields are read while the layer is detached, so templates, targets, curve and camera are
        // set before Attach. Both lists hold two entries that point to the same sprite and the
        // same wallet, so either index gives a usable pair.
        Engine::ReadObjectFields(*flights,
                                 {{"_templates", {{{"ref", "sprite"}}, {{"ref", "sprite"}}}},
                                  {"_targetPositions", {{{"ref", "wallet"}}, {{"ref", "wallet"}}}},
                                  {"_moveCurve", {{"keys", {key}}}},
                                  {"_uiCamera", {{"ref", "ui"}}}},
                                 context, "");
        layer->AddComponent<Client::Ui::CoinParticlesCollector>();
        world.Attach(std::move(layer));
        Quarn::SceneLinkRegistrator::AddLink(flights);
        // The callback captures the fixture, and arrivals keeps the order in which flights end.
        flights->onCoinsAdd.Add([this](int value) { arrivals.push_back(value); });
    }
    ~CoinBoxTest() override { Quarn::SceneLinkRegistrator::ClearForTests(); }

    void Floor() {
        Engine::SceneObject* floor = world.CreateObject("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        floor->transform().position({0, -0.5f, 0});
        floor->AddComponent<Engine::BoxCollider>()->size({20, 1, 20});
    }
    // T picks the component to fetch from the template's root; Instantiate returns the same
    // component on the copy. The quaternion is w first, so (1, 0, 0, 0) means no rotation.
    template <class T>
    T* Copy(const char* path, glm::vec3 at) {
        return world.Instantiate(*content.LoadTemplate(path)->GetComponent<T>(), at, glm::quat(1, 0, 0, 0));
    }
    void Run(float seconds) {
        // Run(8) gives 480 frames of 1/60 s. The flights are counted after each frame because one
        // that begins and ends during the run would not show at its end.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            world.Frame(1.0f / 60);
            mostInFlight = std::max(mostInFlight, flights->coinsMove().size());
        }
    }
};

TEST_F(CoinBoxTest, AFragileHitSpillsThreeCoinsUpAndOutOnce) {
    Box* box = Copy<Box>("templates/props/coin-box.json", {0, 2, 0});
    box->TakeDamage(1, "ice-freeze");
    EXPECT_TRUE(world.FindObjectsOfType<PhysicCoin>().empty());
    // The box breaks on this hit, so the coins are there before any frame has run. The fireball
    // that follows must not add three more.
    box->TakeDamage(1, "shuriken-wind");
    box->TakeDamage(1, "fireball");  // same frame, box not yet gone
    auto coins = world.FindObjectsOfType<PhysicCoin>();
    ASSERT_EQ(coins.size(), 3u);
    for (PhysicCoin* coin : coins) {
        const glm::vec3 v = coin->velocity();
        EXPECT_EQ(coin->reward(), 10);
        EXPECT_EQ(coin->transform().position(), glm::vec3(0, 2, 0));
        // Sideways speed is the length of x and z without y, expected between 1 and 1.5. The 1e-5
        // allows for rounding at the limits.
        EXPECT_GE(glm::length(glm::vec2(v.x, v.z)), 1.0f - 1e-5f);
        EXPECT_LE(glm::length(glm::vec2(v.x, v.z)), 1.5f + 1e-5f);
        EXPECT_GE(v.y, 1.8f - 1e-5f);
        EXPECT_LE(v.y, 2.7f + 1e-5f);
    }
    world.Frame(1.0f / 60);
    EXPECT_EQ(world.Find("CoinBox"), nullptr);
}

TEST_F(CoinBoxTest, ACoinAtRestIsCreditedOnceThroughOneFlyingCoin) {
    Floor();
    PhysicCoin* coin = Copy<PhysicCoin>("templates/props/gold-coin.json", {0, 0.6f, 0});
    // The coin starts above the floor with a push up and sideways, so it has to land and settle
    // before it can be credited.
    coin->velocity({1, 2, 0.5f});
    Run(8);
    // A single arrival worth 10, with a peak of one in flight, shows that the reward travels whole
    // and is not split into ten flying coins.
    EXPECT_EQ(arrivals, std::vector<int>{10});
    EXPECT_EQ(mostInFlight, 1u);
    EXPECT_EQ(money.amount(), 10);
    EXPECT_TRUE(world.FindObjectsOfType<PhysicCoin>().empty());
}

TEST_F(CoinBoxTest, ACoinThatNeverRestsIsNeverCredited) {
    Copy<PhysicCoin>("templates/props/gold-coin.json", {0, 5, 0});  // nothing to land on
    Run(8);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(mostInFlight, 0u);
    // The coin is still in the world after eight seconds of falling: it is neither paid out nor
    // removed.
    EXPECT_EQ(world.FindObjectsOfType<PhysicCoin>().size(), 1u);
}

}  // namespace
