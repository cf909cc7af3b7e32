#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/sdl/RunWindowed.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/storage/Preferences.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/InitService.h"
#include "game/runtime/GameRuntime.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

// The first level played headless from a fresh store to its win (the run
// started by a touch, won by the developer key), with the bar filled and
// the coins landed; then drawn in a window. Pixel probes where the screen's
// parts stand at 540 × 960, no golden image.
TEST(WinScreenShotTest, TheWonLevelShowsItsPanelBarRewardAndNextButton) {
    TempFolder folder;
    ScopedEnv dataHome{"XDG_DATA_HOME", folder.path().c_str()};
    Client::RegisterTypes();
    Quarn::SceneLinkRegistrator::ClearForTests();
    Client::InitService::ResetForTests();
    auto world = std::make_unique<Engine::World>();
    world->System<Engine::Input>().screenSize({540, 960});
    world->System<Engine::Content>().Open(SPELLPATH_SOURCE_DIR "/content");
    Engine::Preferences::Open(*world, folder / "prefs.json");
    Client::SetUpWorld(*world);
    world->LoadSceneNow("startup");
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            world->System<Engine::Input>().BeginFrame();
            world->Frame(1 / 60.0f);
        }
    };
    frames(3);
    world->System<Engine::Input>().BeginFrame();
    world->System<Engine::Input>().PointerDown({270, 660});
    world->Frame(1 / 60.0f);
    world->System<Engine::Input>().BeginFrame();
    world->System<Engine::Input>().PointerUp({270, 660});
    world->System<Engine::Input>().KeyDown("F3");
    world->Frame(1 / 60.0f);
    world->System<Engine::Input>().KeyUp("F3");
    frames(150);

    // Kept in the build folder for people to look at.
    std::filesystem::create_directories(SPELLPATH_BINARY_DIR "/screenshots");
    const std::string path = SPELLPATH_BINARY_DIR "/screenshots/win-screen.png";
    std::filesystem::remove(path);
    Engine::WindowOptions options;
    options.screenshotPath = path;
    options.screenshotFrame = 3;
    options.vsync = false;
    EXPECT_EQ(Engine::RunWindowed(*world, options), 3);
    auto shot = Engine::Image::Load(path);
    ASSERT_NE(shot, nullptr);

    // Rows count from the bottom; the panel spans x 40..500, y 205..795.
    const glm::u8vec4 panel = shot->Pixel(80, 560);
    EXPECT_LT(panel.r, 60);
    EXPECT_GT(panel.b, panel.g + 20);
    const glm::u8vec4 next = shot->Pixel(170, 280);  // the green button, left of its label
    EXPECT_GT(next.g, next.r + 60);
    EXPECT_GT(next.g, next.b + 60);
    // The first win opens the second element: the bar is full to its right end.
    for (int x : {130, 400, 440}) {
        const glm::u8vec4 bar = shot->Pixel(x, 470);
        EXPECT_GT(bar.g, bar.r + 60) << x;
    }
    // Gold letters of the title and of the reward, and the wallet's coin at the top right.
    auto gold = [&](int x0, int x1, int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const glm::u8vec4 p = shot->Pixel(x, y);
                count += p.r > 200 && p.g > 150 && p.b < 120;
            }
        return count;
    };
    EXPECT_GT(gold(110, 430, 715, 760), 300);  // LEVEL COMPLETE
    EXPECT_GT(gold(230, 310, 365, 415), 100);  // 100
    EXPECT_GT(gold(484, 516, 894, 926), 300);
    world.reset();
    Quarn::SceneLinkRegistrator::ClearForTests();
}

}  // namespace
