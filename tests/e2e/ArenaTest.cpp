/*
 * Plays the arena scene headless with scripted touches and judges the outcome by the JSON report,
 * once with no touch after the start and once with a finger held down. PlayArena puts the lobby
 * touch ahead of each test's script, so a script's own events belong after frame 6. The caller
 * owns the scratch folder, which holds both the script and the preference store.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"

namespace {

const std::string kContent = SPELLPATH_SOURCE_DIR "/content";

// The arena: a stage of two hostages between the player and two enemies,
// then the boss's stage. A touch in the lobby starts the run.
GameRun PlayArena(const ScratchFolder& scratch, const std::string& script, int frames) {
    const std::string start =
        "{\"frame\": 5, \"pointer\": \"down\", \"x\": 270, \"y\": 300}\n"
        "{\"frame\": 6, \"pointer\": \"up\"}\n";
    return GameRun::Start({"--headless", "--content", kContent, "--scene", "arena", "--frames", std::to_string(frames),
                           "--report", "--prefs", scratch.path + "/prefs.json", "--input",
                           scratch.Write("input.jsonl", start + script)});
}

TEST(ArenaTest, EnemiesThatReachAHostageFirstFailTheRunWithThePlayerUnhurt) {
    ScratchFolder scratch;
    GameRun run = PlayArena(scratch, "", 900);
    // Stops the test here on a failed run, since the checks below need a report.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json report = run.report();
    EXPECT_EQ(report["flow"], "fail");
    EXPECT_EQ(report["hostages"], 1) << "the first hostage of the list fell, the second still stands";
    EXPECT_EQ(report["playerHealth"], 10) << "the enemies went for the hostages, not the player";
    EXPECT_EQ(report["player"], "Die") << "the ended run takes the player down with it";
    EXPECT_EQ(report["stage"], 0);
}

// The finger goes down at frame 20, after the starting touch was lifted at frame 6, and up at 619,
// just before the 620-frame run ends.
TEST(ArenaTest, AFingerHeldFromTheStartSavesBothHostages) {
    ScratchFolder scratch;
    GameRun run = PlayArena(scratch,
                            "{\"frame\": 20, \"pointer\": \"down\", \"x\": 270, \"y\": 500}\n"
                            "{\"frame\": 619, \"pointer\": \"up\"}\n",
                            620);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json report = run.report();
    EXPECT_EQ(report["hostages"], 2);
    EXPECT_NE(report["flow"], "fail");
    EXPECT_EQ(report["stage"], 1) << "the hostages' stage is behind the player";
}

}  // namespace
