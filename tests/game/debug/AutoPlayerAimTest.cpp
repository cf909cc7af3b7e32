/*
 * Lets the bot play the boss level until a crate is alive, then asks the aim chooser for a shot
 * directly and checks that it points at the crate. Static registries are cleared before and after
 * the test, and saved data goes to a temporary folder. The saved profile has to be on disk before
 * the preferences are opened, and those before the world is set up and the first scene loads.
 */
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/AutoPlayerAim.h"
#include "game/enemies/BoxProjectile.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/player/Player.h"
#include "game/progression/InitService.h"
#include "game/runtime/GameRuntime.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

// The shipped boss level with every element open, played by the bot as the
// game's front end would: input begun, the bot's presses, the frame.
class AutoPlayerAimTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared after folder, since members are initialised in order and this one reads its path.
    ScopedEnv dataHome{"XDG_DATA_HOME", folder.path().c_str()};
    std::unique_ptr<Engine::World> world;
    Client::Debug::AutoPlayer bot;

    static void SetUpTestSuite() { Client::RegisterTypes(); }
    void SetUp() override { Forget(); }
    void TearDown() override {
        // The world goes first, so nothing its objects register or touch while being destroyed
        // outlasts the clearing below.
        world.reset();
        Forget();
    }
    static void Forget() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        Client::InitService::ResetForTests();
    }

    void StartBossLevel() {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is opened below. A saved level of 9 leads to the scene "level-10".
        std::ofstream(folder / "prefs.json")
            << R"({"level": 9, "player-model": "{\"_openElementExperience\":32}"})";
        world = std::make_unique<Engine::World>(Engine::Project{}, 1);
        world->System<Engine::Input>().screenSize({540, 960});
        world->System<Engine::Content>().Open(SPELLPATH_SOURCE_DIR "/content");
        Engine::Preferences::Open(*world, folder / "prefs.json");
        Client::SetUpWorld(*world);
        world->LoadSceneNow("startup");
    }
    void Frame() {
        world->System<Engine::Input>().BeginFrame();
        bot.Act(*world);
        world->Frame(1 / 60.0f);
    }
    Client::Enemies::BoxProjectile* CrateInFlight() const {
        for (auto* crate : world->FindObjectsOfType<Client::Enemies::BoxProjectile>())
            if (crate->isAlive()) return crate;
        return nullptr;
    }
};

// A crate on its way to the player comes before the boss and every other
// enemy, whatever element is current.
TEST_F(AutoPlayerAimTest, ACrateInFlightIsShotFirst) {
    StartBossLevel();
    Client::Enemies::BoxProjectile* crate = nullptr;
    // At 1/60 s a frame, 3600 frames make one minute. The search comes before each frame, so no
    // frame runs after a crate is found.
    for (int i = 0; i < 60 * 60 && !(crate = CrateInFlight()); ++i) Frame();
    ASSERT_NE(crate, nullptr) << "the boss threw no crate within a minute";
    ASSERT_EQ(world->sceneName(), "level-10");

    const auto* player = world->FindObjectOfType<Client::Players::Player>();
    const Engine::Camera* camera = Engine::Camera::main(*world);
    ASSERT_TRUE(player && camera);
    std::optional<Client::Debug::AutoPlayerAim::Shot> shot = Client::Debug::AutoPlayerAim::Choose(*world, *player, *camera);
    ASSERT_TRUE(shot);
    // No frame has run since the choice, so the crate still stands where the chooser saw it and
    // the rounded pixels can be compared exactly.
    EXPECT_EQ(shot->pixel, glm::round(glm::vec2(camera->WorldToScreenPoint(crate->transform().position()))));
    EXPECT_EQ(shot->weapon, player->weapons().currentWeapon());
}

}  // namespace
