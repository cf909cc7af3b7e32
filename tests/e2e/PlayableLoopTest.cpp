#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameRun.h"

namespace {

const std::string kContent = SPELLPATH_SOURCE_DIR "/content";

// A headless run of the game from the start-up scene with a scripted
// finger (pointer positions from the top-left corner of a 540 × 960 screen).
struct Play {
    ScratchFolder scratch;
    std::string prefs = scratch.path + "/prefs.json";

    GameRun Run(const std::string& script, int frames) const {
        return GameRun::Start({"--headless", "--content", kContent, "--frames", std::to_string(frames), "--report",
                               "--prefs", prefs, "--input", scratch.Write("input.jsonl", script)});
    }
    nlohmann::json Stored() const {
        std::ifstream in(prefs);
        return nlohmann::json::parse(in);
    }
};

// A touch in the empty upper middle of the lobby starts the run.
const std::string kStart =
    "{\"frame\": 5, \"pointer\": \"down\", \"x\": 270, \"y\": 300}\n"
    "{\"frame\": 6, \"pointer\": \"up\"}\n";

// A finger held on the first stage's enemy: the camera turns to each
// stage's enemy, so fireballs aimed at the same point of the screen kill the
// one enemy of every stage of the first level. Lifted once the level is won.
const std::string kFight =
    "{\"frame\": 20, \"pointer\": \"down\", \"x\": 270, \"y\": 500}\n"
    "{\"frame\": 680, \"pointer\": \"up\"}\n";

TEST(PlayableLoopTest, AHeldFingerKillsTheFirstEnemyAndItsStageClears) {
    Play play;
    GameRun run = play.Run(kStart + kFight, 200);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json report = run.report();
    EXPECT_EQ(report["kills"], nlohmann::json::parse(R"({"DieFire": 1})"));
    EXPECT_EQ(report["enemies"], 2);
    EXPECT_EQ(report["stage"], 0);
    EXPECT_EQ(report["player"], "MoveToNextPoint") << "the cleared stage lets the player jump on";
}

// The three stages' enemies fall in about ten seconds; the coins of the win
// land a little over a second later.
TEST(PlayableLoopTest, AWonFirstLevelPaysAndNextLoadsTheSecond) {
    Play play;
    GameRun won = play.Run(kStart + kFight, 760);
    ASSERT_EQ(won.exitCode, 0) << won.err;
    nlohmann::json report = won.report();
    EXPECT_EQ(report["scene"], "level-01");
    EXPECT_EQ(report["flow"], "win");
    EXPECT_EQ(report["player"], "Finished");
    EXPECT_EQ(report["money"], 100);
    EXPECT_EQ(report["experience"], 1);
    EXPECT_EQ(report["kills"], nlohmann::json::parse(R"({"DieFire": 3})"));
    EXPECT_EQ(report["enemies"], 0);
    EXPECT_EQ(report["levelsWon"], 1);
    EXPECT_EQ(report["levelsFailed"], 0);

    Play again;
    GameRun next = again.Run(kStart + kFight + "{\"frame\": 760, \"tap\": \"win.next\"}\n", 840);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    report = next.report();
    EXPECT_EQ(report["scene"], "level-02");
    EXPECT_EQ(report["flow"], "lobby");
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["money"], 100);
    EXPECT_EQ(report["experience"], 1);
    nlohmann::json stored = again.Stored();
    EXPECT_EQ(stored["level"], 1);
    EXPECT_EQ(stored["money"], 100);
    EXPECT_EQ(stored["player-model"], "{\"_openElementExperience\":1}");
}

TEST(PlayableLoopTest, F2FailsTheRunAndRetryReloadsTheSameLevelStoringNothing) {
    Play play;
    GameRun failed = play.Run(kStart + "{\"frame\": 60, \"key\": \"F2\", \"state\": \"down\"}\n", 70);
    ASSERT_EQ(failed.exitCode, 0) << failed.err;
    EXPECT_EQ(failed.report()["flow"], "fail");
    EXPECT_EQ(failed.report()["levelsFailed"], 1);

    Play retry;
    GameRun retried = retry.Run(kStart +
                                    "{\"frame\": 60, \"key\": \"F2\", \"state\": \"down\"}\n"
                                    "{\"frame\": 62, \"key\": \"F2\", \"state\": \"up\"}\n"
                                    "{\"frame\": 70, \"tap\": \"fail.retry\"}\n",
                                90);
    ASSERT_EQ(retried.exitCode, 0) << retried.err;
    nlohmann::json report = retried.report();
    EXPECT_EQ(report["scene"], "level-01");
    EXPECT_EQ(report["flow"], "lobby");  // only a fresh copy of the level starts there
    EXPECT_EQ(report["level"], 0);
    EXPECT_EQ(report["levelsFailed"], 1) << "counted over the process, not the scene";
    EXPECT_EQ(report["money"], 0);
    EXPECT_EQ(report["experience"], 0);
    EXPECT_FALSE(retry.Stored().contains("level"));
}

TEST(PlayableLoopTest, AnUpgradeBoughtInTheLobbyIsStoredWhenFocusIsLost) {
    Play play;
    play.scratch.Write("prefs.json", "{\"money\": 25}");
    GameRun run = play.Run(
        "{\"frame\": 5, \"tap\": \"skill-slot.upgrade\"}\n"
        "{\"frame\": 10, \"focus\": false}\n",
        12);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.report()["flow"], "lobby");  // the popup's button is not the start of the run
    nlohmann::json stored = play.Stored();
    EXPECT_EQ(stored["skill-fireball"], "{\"_levelIndex\":1}");
    EXPECT_EQ(stored["money"], 15);
}

}  // namespace

namespace {

// Enemies walk at a player who never shoots and wear it down to a lost run.
TEST(PlayableLoopTest, APlayerWhoDoesNotShootIsStruckDownAndTheRunFails) {
    Play play;
    GameRun run = GameRun::Start({"--headless", "--content", kContent, "--scene", "level-02", "--frames", "1200",
                                  "--report", "--prefs", play.prefs, "--input",
                                  play.scratch.Write("input.jsonl", kStart)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json report = run.report();
    EXPECT_EQ(report["flow"], "fail");
    EXPECT_EQ(report["player"], "Die");
    EXPECT_EQ(report["playerHealth"], 0);
    EXPECT_GT(report["enemies"], 0);
}

}  // namespace
