/*
 * Follows coins from launch to wallet: a burst is split into coins, each flies along a curve to
 * its target, arrivals are raised as an event, and a collector on the same object credits the
 * money. The fixture listens to the same event, so a test can compare what was reported with what
 * was credited. Time moves only through explicit world frames, and their length decides whether
 * coins land one by one or several in one frame. The coin layer is filled in from JSON while
 * detached and starts working once attached.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/JsonFields.h"
#include "engine/render/Camera.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/progression/Money.h"
#include "game/ui/CoinParticlesCollector.h"
#include "game/ui/CoinPartilces.h"

namespace {

using Client::Ui::CoinPartilces;
using Space = CoinPartilces::Space;

// A coin layer at the origin with its collector crediting a registered
// wallet; two flight kinds with their own coin template and target, and a
// linear move curve so positions along the way are easy to tell.
struct CoinPartilcesTest : ::testing::Test {
    // One raised arrival event, stamped with the world time of the frame that raised it; several
    // coins landing in that frame share one entry.
    struct Arrival {
        double time;
        int value;
    };

    Engine::World world;
    Client::Money money;
    std::unique_ptr<Engine::SceneObject> coinTemplate = world.CreateDetached("Coin");
    std::unique_ptr<Engine::SceneObject> physicalCoinTemplate = world.CreateDetached("PhysicalCoin");
    Engine::SceneObject* walletIcon = world.CreateObject("WalletIcon");
    Engine::SceneObject* boxIcon = world.CreateObject("BoxIcon");
    Engine::Camera* mainCamera = nullptr;
    Engine::Camera* uiCamera = nullptr;
    Engine::SceneObject* layer = nullptr;
    CoinPartilces* coins = nullptr;
    std::vector<Arrival> arrivals;

    CoinPartilcesTest() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        Quarn::SceneLinkRegistrator::AddLink(&money);
        // The depth of 7 is deliberate: coins are expected to stay at z = 0 although this target
        // lies off that plane.
        walletIcon->transform().position({400, 900, 7});
        boxIcon->transform().position({-300, 800, 0});

        Engine::SceneObject* eye = world.CreateObject("Main Camera");
        mainCamera = eye->AddComponent<Engine::Camera>();
        mainCamera->isMain(true);
        // Orthographic, half a 1920-unit-tall view: the screen's centre is (300, 200).
        Engine::SceneObject* uiEye = world.CreateObject("Interface Camera");
        uiEye->transform().position({300, 200, -100});
        uiCamera = uiEye->AddComponent<Engine::Camera>();
        uiCamera->orthographic(true);
        uiCamera->orthographicSize(960);

        auto detached = world.CreateDetached("CoinLayer");
        detached->AddComponent<SharedObject>();
        Engine::JsonReadContext context;
        // Gives the names used as "ref" in the fields below their live objects.
        context.ids = {{"coin", coinTemplate.get()}, {"physical", physicalCoinTemplate.get()},
                       {"wallet", walletIcon}, {"box", boxIcon}, {"ui", uiCamera}};
        // Two keys with slope 1 on both sides make a straight line from (0, 0) to (1, 1), so half
        // the flight time means half the way.
        const nlohmann::json linear = {{"time", 0}, {"value", 0}, {"inTangent", 1}, {"outTangent", 1}};
        const nlohmann::json end = {{"time", 1}, {"value", 1}, {"inTangent", 1}, {"outTangent", 1}};
        Engine::ReadObjectFields(*detached->AddComponent<CoinPartilces>(),
                                 {{"_templates", {{{"ref", "coin"}}, {{"ref", "physical"}}}},
                                  {"_targetPositions", {{{"ref", "wallet"}}, {{"ref", "box"}}}},
                                  {"_moveCurve", {{"keys", {linear, end}}}},
                                  {"_uiCamera", {{"ref", "ui"}}}},
                                 context, "");
        detached->AddComponent<Client::Ui::CoinParticlesCollector>();
        layer = world.Attach(std::move(detached));
        coins = layer->GetComponent<CoinPartilces>();
        // Works beside the collector and not through it, so arrivals are recorded even when the
        // collector is disabled.
        coins->onCoinsAdd.Add([this](int value) { arrivals.push_back({world.time().time, value}); });
    }
    ~CoinPartilcesTest() override { Quarn::SceneLinkRegistrator::ClearForTests(); }

    void Run(float seconds, float dt) {
        // Rounded because the float quotient may fall just short of a whole number; cutting 259.99
        // down to 259 would lose a frame.
        for (int frames = static_cast<int>(std::lround(seconds / dt)); frames > 0; --frames) world.Frame(dt);
    }
    std::vector<int> ArrivedValues() const {
        std::vector<int> values;
        for (const Arrival& a : arrivals) values.push_back(a.value);
        return values;
    }
};

TEST_F(CoinPartilcesTest, ABurstLeavesADiscOneCoinAfterAnotherAndCreditsTheWallet) {
    // The z of 42 must be dropped; the coins are checked to start at z = 0.
    coins->Play(Space::CameraCanvas, {-200, -500, 42}, 100, 8, 0);
    ASSERT_EQ(layer->childCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const Engine::Transform& coin = layer->child(i)->transform();
        EXPECT_EQ(layer->child(i)->name(), "Coin");
        // Start points are scattered within 0.5 units of the given point, so the check is on
        // distance and not on an exact place.
        EXPECT_LE(glm::distance(glm::vec2(coin.position()), glm::vec2(-200, -500)), 0.5f + 1e-4f) << i;
        EXPECT_EQ(coin.position().z, 0.0f);
        EXPECT_EQ(coin.rotation(), glm::quat(1, 0, 0, 0));
    }

    // Much shorter than the 0.025 s between coins, so each coin lands in a frame of its own.
    const float dt = 0.005f;
    Run(1.3f, dt);
    // 100 / 8 is 12 with 4 left over, and the first coin takes the remainder: 12 + 4 = 16.
    ASSERT_EQ(ArrivedValues(), (std::vector<int>{16, 12, 12, 12, 12, 12, 12, 12}));
    // A flight takes 1 s and launches are 0.025 s apart, so the last coin is due at 1.175 s,
    // inside the 1.3 s run. An arrival is noticed at a frame's end, hence a tolerance of one
    // frame.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(arrivals[i].time, 1 + 0.025 * i, dt + 1e-4) << i;
    EXPECT_EQ(money.amount(), 100);
    EXPECT_EQ(layer->childCount(), 0);
    EXPECT_TRUE(coins->coinsMove().empty());
}

TEST_F(CoinPartilcesTest, AmountsSplitAndArrivalsOfOneFrameAreReportedOnce) {
    struct Case {
        int amount, count;
        std::vector<int> carried;  // by coin, in launch order
        std::vector<int> reported; // frames of 0.5 s: the first coin alone, then all the others together
        int credited;
    } cases[] = {
        {100, 8, {16, 12, 12, 12, 12, 12, 12, 12}, {16, 84}, 100},
        {7, 0, {7}, {7}, 7},
        {5, -3, {5}, {5}, 5},
        {3, 5, {3, 0, 0, 0, 0}, {3}, 3},  // the frame of the zero coins raises nothing
        {10, 4, {4, 2, 2, 2}, {4, 6}, 10},
        {-5, 2, {0, -2}, {}, 0},
    };
    // Counts of 0 and -3 still give one coin with the whole amount. In 3 over 5 the share rounds
    // down to 0 and the first coin carries everything. For -5 over 2 the coins carry 0 and -2, and
    // neither an event nor a credit follows.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " in " << c.count);
        // The layer, the wallet and the recorder serve every case, so both tallies start again
        // from zero.
        arrivals.clear();
        money.amount(0);
        coins->Play(Space::CameraCanvas, {0, 0, 0}, c.amount, c.count, 0);
        std::vector<int> carried;
        for (const CoinPartilces::Coin& coin : coins->coinsMove()) carried.push_back(coin.amount);
        EXPECT_EQ(carried, c.carried);
        // Three frames: nothing lands at 0.5 s, the first coin lands at 1.0 s, and the others, due
        // between 1.025 and 1.175 s, land together at 1.5 s.
        Run(1.5f, 0.5f);
        EXPECT_EQ(ArrivedValues(), c.reported);
        EXPECT_EQ(money.amount(), c.credited);
        EXPECT_EQ(layer->childCount(), 0);
    }
}

TEST_F(CoinPartilcesTest, CoinsFlyAlongTheCurveToWhereTheirTargetWasAtLaunch) {
    coins->Play(Space::CameraCanvas, {100, 100, 0}, 9, 1, 1);
    // Read back after launch because the scatter moves the coin off (100, 100) by an unknown bit.
    const glm::vec2 start(layer->child(0)->transform().localPosition());
    boxIcon->transform().position({5000, 5000, 0});  // read at launch only
    const glm::vec2 target(-300, 800);

    // Steps of 0.125 are exact in binary, so four of them give 0.5 s with no drift.
    Run(0.5f, 0.125f);
    const glm::vec3 halfway = layer->child(0)->transform().localPosition();
    EXPECT_NEAR(glm::distance(glm::vec2(halfway), start + (target - start) * 0.5f), 0.0f, 0.01f);
    EXPECT_EQ(halfway.z, 0.0f);
    EXPECT_TRUE(arrivals.empty());

    Run(0.5f, 0.125f);
    ASSERT_EQ(ArrivedValues(), std::vector<int>{9});
    EXPECT_EQ(money.amount(), 9);
}

TEST_F(CoinPartilcesTest, WorldPointsStartWhereTheMainCameraSeesThemOnTheInterfacePlane) {
    // The main camera looks along +z from the origin with a 60° vertical view.
    const float top = 10 * std::tan(glm::radians(30.0f));
    struct Case {
        glm::vec3 world;
        glm::vec2 start;
    } cases[] = {
        {{0, 0, 10}, {300, 200}},         // the screen's centre
        {{0, top, 10}, {300, 200 + 960}}, // its top edge
    };
    for (const Case& c : cases) {
        coins->Play(Space::World, c.world, 5, 1, 1);
        // Child 0 is this case's coin, since the previous one has landed and left the layer.
        EXPECT_LE(glm::distance(glm::vec2(layer->child(0)->transform().position()), c.start), 0.5f + 0.01f);
        Run(1.0f, 0.25f);
        EXPECT_EQ(ArrivedValues().back(), 5);
    }
    EXPECT_EQ(arrivals.size(), 2u);
}

TEST_F(CoinPartilcesTest, WhileTheCollectorIsDisabledArrivingCoinsAreLost) {
    auto* collector = layer->GetComponent<Client::Ui::CoinParticlesCollector>();
    collector->enabled(false);
    // The arrivals are still raised but nobody credits them.
    coins->Play(Space::CameraCanvas, {0, 0, 0}, 40, 2, 0);
    Run(1.5f, 0.5f);
    EXPECT_EQ(ArrivedValues(), (std::vector<int>{20, 20}));
    EXPECT_EQ(money.amount(), 0);

    collector->enabled(true);
    coins->Play(Space::CameraCanvas, {0, 0, 0}, 40, 2, 0);
    Run(1.5f, 0.5f);
    // 40 and not 80: the coins that landed while the collector was off are not made up for later.
    EXPECT_EQ(money.amount(), 40);
}

}  // namespace
