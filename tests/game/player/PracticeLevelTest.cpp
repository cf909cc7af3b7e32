/*
 * Plays the practice scene from lobby to finish in a headless world, with the preferences in a
 * temporary folder. Raising the run flag in the shared data starts the walk; after that the test
 * just advances frames and watches the player's state. The initialisation service is static, so it
 * is reset before and after the test.
 */
#include "engine/storage/Preferences.h"
#include "game/progression/InitService.h"
#include "game/progression/SharedData.h"
#include "PracticeFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

using State = Client::Players::Player::State;

// The practice level as it is authored, started with a fresh saved state.
struct PracticeLevelTest : PracticeFixture {
    TempFolder folder;
    ScopedEnv dataHome{"XDG_DATA_HOME", folder.path().c_str()};

    PracticeLevelTest() {
        Client::InitService::ResetForTests();
        Engine::Preferences::Open(*world, folder / "prefs.json");
    }
    ~PracticeLevelTest() override {
        // The world goes first, while the folder and the environment override still exist; the
        // base destructor runs after both are gone.
        world.reset();
        Client::InitService::ResetForTests();
    }
};

TEST_F(PracticeLevelTest, WithTheRunFlagRaisedThePlayerWalksThroughAllThreeStagesToFinished) {
    Load();
    ASSERT_EQ(stages->Count(), 3);
    Frames(10);
    EXPECT_EQ(state(), State::InLobby);

    Quarn::SceneLinkRegistrator::GetLink<Client::SharedData>()->isRunState = true;
    std::vector<int> visited;
    // At most 1280 frames, 20 seconds of play, so a stuck player fails the test instead of hanging
    // it.
    for (int frame = 0; frame < 20 * 64 && state() != State::Finished; ++frame) {
        Frames(1);
        if (state() == State::OnStage && (visited.empty() || visited.back() != player->stage()->sceneObject().siblingIndex()))
            visited.push_back(player->stage()->sceneObject().siblingIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(state(), State::Finished);
    EXPECT_TRUE(player->isAlive());
    // The strip chose the one open element on the first stage.
    EXPECT_TRUE(player->transform().Find("Camera/Weapons")->GetChild(0)->sceneObject().activeSelf());
    const glm::vec3 position = player->transform().position();
    EXPECT_NEAR(glm::distance(position, stage(2).GetPlayerPoint(1)), 0, 1e-4f);

    nlohmann::json report;
    Client::Players::AddPlayerReport(*world, report);
    EXPECT_EQ(report, (nlohmann::json{{"player", "Finished"}, {"playerHealth", 10}, {"stage", 2}}));
}

}  // namespace
