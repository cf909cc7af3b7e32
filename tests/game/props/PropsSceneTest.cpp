/*
 * Plays the props scene from loading to payout: it hits the boxes, runs eight seconds of frames
 * and compares the wallet before and after. Money is read through the game's report, as an outside
 * observer would see it. Static links and the init service are reset on both sides of the world's
 * lifetime.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/Preferences.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/InitService.h"
#include "game/props/Box.h"
#include "game/props/PhysicCoin.h"
#include "game/runtime/GameRuntime.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

// The shipped props scene on a fresh store: every coin box broken by a hit
// spills coins that settle on the generated grid and reach the wallet.
TEST(PropsSceneTest, EveryCoinBoxPaysItsCoinsIntoTheWallet) {
    // Declared before dataHome, which takes its path, and therefore also destroyed after it.
    TempFolder folder;
    ScopedEnv dataHome{"XDG_DATA_HOME", folder.path().c_str()};
    Quarn::SceneLinkRegistrator::ClearForTests();
    Client::InitService::ResetForTests();
    Client::RegisterTypes();
    {
        // The inner scope ends the world before the static state is cleared below.
        Engine::World world;
        world.System<Engine::Input>().screenSize({540, 960});
        Engine::Preferences::Open(world, folder / "prefs.json");
        auto& content = world.System<Engine::Content>();
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        Engine::AddRenderLoaders(content);
        world.LoadSceneNow("props");
        // Builds a new report on each call. A missing "money" field reads as -1.
        auto money = [&] {
            nlohmann::json report;
            Client::AddReport(world, report);
            return report.value("money", -1);
        };
        const int before = money();

        const auto boxes = world.FindObjectsOfType<Client::Props::Box>();
        ASSERT_EQ(boxes.size(), 3u);
        for (auto* box : boxes) box->TakeDamage(1, "shuriken");
        for (int frame = 0; frame < 8 * 60; ++frame) world.Frame(1 / 60.0f);

        // Three boxes with three coins of 10 each make 90. Taking the difference keeps the check
        // free of what the wallet held at the start.
        EXPECT_EQ(money() - before, 90);
        EXPECT_TRUE(world.FindObjectsOfType<Client::Props::PhysicCoin>().empty()) << "a coin never came to rest";
    }
    Quarn::SceneLinkRegistrator::ClearForTests();
    Client::InitService::ResetForTests();
}

}  // namespace
