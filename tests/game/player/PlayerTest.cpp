/*
 * Drives the player through its states on a shortened practice level: from InLobby to OnStage when
 * the run flag goes up, then MoveToNextPoint, and in the end Finished or Die. A test calls
 * LoadStages first, may then add targets that hold the player on a stage, and calls StartRun
 * before it counts frames. The run flags and the player model belong to the fixture and reach the
 * game through scene links, so a test can change the flags while the level runs. Expected frame
 * counts take 64 frames as one second.
 */
#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/storage/PreferenceStore.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SharedData.h"
#include "game/ui/PlayerElementsChoosePopup.h"
#include "support/TempFolder.h"
#include "PracticeFixture.h"

namespace {

using State = Client::Players::Player::State;

// The practice level cut to its first stages, with test-owned run flags and
// a player model of one open element (an empty weapon) in place of the
// level's init service.
struct PlayerTest : PracticeFixture {
    TempFolder folder;
    // Declared after the folder, since its path is built from it; members are destroyed in reverse
    // order, so the folder also outlives the store.
    Engine::PreferenceStore store{folder / "prefs.json"};
    Client::SharedData runFlags;
    Client::PlayerModel model;
    Client::SkillConfig element;
    // The fixture owns this object; the element gets only a plain pointer to it.
    std::unique_ptr<Engine::SceneObject> weapon = world->CreateDetached("Weapon");
    Engine::Transform* target = nullptr;

    // Edits the scene data, then loads it. A second call in the same test finds nothing left to
    // erase, loads the level again and makes a new target.
    void LoadStages(size_t count) {
        auto& objects = scene["objects"];
        // No increment in the loop header: erase already returns the entry after the removed one,
        // and the other branch steps on by itself.
        for (auto it = objects.begin(); it != objects.end();)
            it = it->value("template", "") == "templates/progression/init-service.json" ? objects.erase(it) : it + 1;
        // The count may not exceed the number of stages in the scene, as resize would then append
        // null entries.
        for (auto& object : objects)
            if (object.value("name", "") == "Stages") object["children"].get_ref<nlohmann::json::array_t&>().resize(count);
        element.weaponTemplate = weapon.get();
        element.saveKey = "skill-test";
        element.experienceForOpen = 0;
        model.Init();
        model.LoadElements({Engine::Ref<Client::SkillConfig>(&element)}, store);
        // Both links are registered before Load, so they are in place when the level comes up.
        Quarn::SceneLinkRegistrator::AddLink(&model);
        Quarn::SceneLinkRegistrator::AddLink(&runFlags);
        Load();
        target = &world->CreateObject("Target")->transform();
    }
    // The one frame lets the player see the flag and enter OnStage; leaving a stage without
    // targets takes a further frame.
    void StartRun() {
        runFlags.isRunState = true;
        Frames(1);
    }
    // Frames until the state is no longer `state`, at most `limit`; how many it took.
    int FramesWhile(State state, int limit = 1000) {
        int frames = 0;
        while (player->state() == state && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // The lookup passes true to include inactive objects, because tests also ask for the strip
    // while it is hidden.
    Engine::SceneObject& strip() const {
        return world->FindObjectOfType<Client::Ui::PlayerElementsChoosePopup>(true)->sceneObject();
    }
};

void ExpectAt(const glm::vec3& actual, const glm::vec3& expected, float verticalSlack = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, verticalSlack);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PlayerTest, LobbyWaitsOnTheFirstStageUntilTheRunStarts) {
    LoadStages(3);
    Frames(30);
    EXPECT_EQ(state(), State::InLobby);
    EXPECT_EQ(player->stage(), &stage(0));
    ExpectAt(player->transform().position(), stage(0).GetPlayerPoint(0));
    EXPECT_FALSE(stage(0).isPlayerOnStage());
    EXPECT_FALSE(strip().activeSelf());

    // Added before the run starts, so the stage already has a target when the player arrives on
    // it.
    stage(0).PlayerTargets_Add({5, target});
    StartRun();
    EXPECT_EQ(state(), State::OnStage);
    EXPECT_EQ(player->stage(), &stage(0));
    EXPECT_TRUE(stage(0).isPlayerOnStage());
    EXPECT_TRUE(strip().activeSelf());
    EXPECT_TRUE(player->transform().Find("Camera/Weapons")->GetChild(0)->sceneObject().activeSelf());
}

TEST_F(PlayerTest, AFirstStageWithoutTargetsIsLeftOnTheNextFrame) {
    LoadStages(3);
    StartRun();
    EXPECT_EQ(state(), State::OnStage);
    Frames(1);
    EXPECT_EQ(state(), State::MoveToNextPoint);
}

TEST_F(PlayerTest, TargetsHoldThePlayerUntilTheLastGoesOrSpaceSkips) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "Space" : "last target removed");
        LoadStages(3);
        stage(0).PlayerTargets_Add({5, target});
        StartRun();
        Frames(120);
        EXPECT_EQ(state(), State::OnStage);
        if (skip) {
            // The key goes down after BeginFrame and before the world's frame, so the press
            // belongs to the frame that has to react to it.
            world->System<Engine::Input>().BeginFrame();
            world->System<Engine::Input>().KeyDown("Space");
        } else {
            stage(0).PlayerTargets_Del({5, target});
        }
        Frames(1);
        EXPECT_EQ(state(), State::MoveToNextPoint);
    }
}

TEST_F(PlayerTest, TwoHopsTakeThePlayerThroughTheTakeOffPointOntoTheNextStage) {
    LoadStages(3);
    StartRun();
    Frames(1);
    ASSERT_EQ(state(), State::MoveToNextPoint);
    const glm::vec3 takeOff = stage(0).GetPlayerPoint(1);
    // The closest approach is kept over all frames, because the player only passes this point; a
    // value near zero means that one frame ended on it.
    float nearestToTakeOff = 1e9f;
    int frames = 0;
    while (state() == State::MoveToNextPoint && frames < 1000) {
        Frames(1);
        ++frames;
        nearestToTakeOff = std::min(nearestToTakeOff, glm::distance(player->transform().position(), takeOff));
    }
    EXPECT_LT(nearestToTakeOff, 1e-4f);
    // Two one-second hops, each completing on the frame after its last step.
    EXPECT_GE(frames, 2 * 64);
    EXPECT_LE(frames, 2 * 64 + 4);
    EXPECT_EQ(state(), State::OnStage);
    EXPECT_EQ(player->stage(), &stage(1));
    EXPECT_TRUE(stage(1).isPlayerOnStage());
    // The arc's last step lies a little below the landing point.
    ExpectAt(player->transform().position(), stage(1).GetPlayerPoint(0), 0.2f);

    nlohmann::json report;
    // The whole report is compared, so an additional key fails the test just as a wrong value
    // does. The stage is given by index, 1 for the second.
    Client::Players::AddPlayerReport(*world, report);
    EXPECT_EQ(report, (nlohmann::json{{"player", "OnStage"}, {"playerHealth", 10}, {"stage", 1}}));
}

TEST_F(PlayerTest, AOneStageLevelSlidesToTheTakeOffPointAndFinishesFacingAlongIt) {
    LoadStages(1);
    Engine::Transform& takeOff = world->Find("Stages/Stage0/PlayerPoint1")->transform();
    // A quarter turn about y makes the point face +x, which is the facing expected at the end.
    takeOff.localEulerAngles({0, 90, 0});
    StartRun();
    Frames(1);
    const int frames = FramesWhile(State::MoveToNextPoint);
    EXPECT_EQ(state(), State::Finished);
    EXPECT_LE(frames, 64 + 2);
    ExpectAt(player->transform().position(), takeOff.position());
    EXPECT_FALSE(strip().activeSelf());

    // The facing is checked only after three more seconds, during which the state and the position
    // have to hold.
    Frames(3 * 64);
    EXPECT_EQ(state(), State::Finished);
    ExpectAt(player->transform().position(), takeOff.position());
    const glm::vec3 facing = player->transform().forward();
    EXPECT_NEAR(facing.x, 1, 1e-3f);
    EXPECT_NEAR(facing.z, 0, 1e-3f);
}

TEST_F(PlayerTest, HealthGoneInTheAirIsFeltOnTheFirstFrameAfterLanding) {
    LoadStages(2);
    StartRun();
    // One frame leaves the stage and the first hop takes about 64, so 80 more end some 16 frames
    // into the second.
    Frames(1 + 80);  // into the second hop
    ASSERT_EQ(state(), State::MoveToNextPoint);
    player->TakeDamage(1000);
    EXPECT_FALSE(player->isAlive());
    // More than one frame must pass, which shows that the lost health did not cut the hop short.
    EXPECT_GT(FramesWhile(State::MoveToNextPoint), 1);
    EXPECT_EQ(state(), State::OnStage);
    EXPECT_EQ(player->stage(), &stage(1));
    Frames(1);
    EXPECT_EQ(state(), State::Die);
    EXPECT_TRUE(player->IsDie());
}

TEST_F(PlayerTest, TheRunEndingOnAStageIsDeathOnTheNextFrameForGood) {
    LoadStages(3);
    stage(0).PlayerTargets_Add({5, target});
    StartRun();
    Frames(10);
    runFlags.isRunState = false;
    Frames(1);
    EXPECT_EQ(state(), State::Die);
    EXPECT_FALSE(strip().activeSelf());
    // Raising the flag again and removing the last target would move a living player on; a dead
    // one has to stay in Die.
    runFlags.isRunState = true;
    stage(0).PlayerTargets_Del({5, target});
    Frames(10);
    EXPECT_EQ(state(), State::Die);
}

}  // namespace
