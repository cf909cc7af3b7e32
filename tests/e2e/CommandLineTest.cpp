#include <gtest/gtest.h>

#include "GameRun.h"

#include <filesystem>

namespace {

const std::string kContent = SPELLPATH_SOURCE_DIR "/content";

TEST(CommandLineTest, BadCommandLinesPrintUsageAndExit2) {
    for (std::vector<std::string> arguments : {std::vector<std::string>{"--bogus"},
                                               {"--frames", "ten"},
                                               {"--size", "540"},
                                               {"--dt", "0"},
                                               {"--scene"}}) {
        GameRun run = GameRun::Start(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0];
        EXPECT_NE(run.err.find("usage: spellpath"), std::string::npos) << run.err;
    }
    GameRun help = GameRun::Start({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

TEST(CommandLineTest, MissingOrMalformedSceneExits1WithTheContentError) {
    ScratchFolder scratch;
    GameRun missing = GameRun::Start({"--headless", "--content", kContent, "--scene", "no-such-scene"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("scenes/no-such-scene.scene.json: missing file"), std::string::npos) << missing.err;

    std::filesystem::create_directories(scratch.path + "/content/scenes");
    scratch.Write("content/scenes/bad.scene.json", "{\"objects\": [ {\"name\": 3} ]}");
    GameRun malformed = GameRun::Start({"--headless", "--content", scratch.path + "/content", "--scene", "bad"});
    EXPECT_EQ(malformed.exitCode, 1);
    EXPECT_NE(malformed.err.find("/objects/0/name: expected a string"), std::string::npos) << malformed.err;
}

TEST(CommandLineTest, HeadlessRunPrintsTheReport) {
    ScratchFolder scratch;
    GameRun run = GameRun::Start({"--headless", "--content", kContent, "--frames", "5", "--report", "--prefs",
                                  scratch.path + "/prefs.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json report = run.report();
    EXPECT_EQ(report["frames"], 5);
    EXPECT_TRUE(report["scene"].is_string());
    EXPECT_TRUE(report["objects"].is_number());
}

TEST(CommandLineTest, ScriptedQuitEndsTheRunEarly) {
    ScratchFolder scratch;
    std::string script = scratch.Write("input.jsonl", "{\"frame\": 3, \"quit\": true}\n");
    GameRun run = GameRun::Start({"--headless", "--content", kContent, "--frames", "100", "--input", script,
                                  "--report", "--prefs", scratch.path + "/prefs.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.report()["frames"], 2);
}

TEST(CommandLineTest, ATapOnANameThatMatchesNothingEndsTheRunWithExit1) {
    ScratchFolder scratch;
    std::string script = scratch.Write("input.jsonl", "{\"frame\": 2, \"tap\": \"no.such.button\"}\n");
    GameRun run = GameRun::Start({"--headless", "--content", kContent, "--frames", "10", "--input", script,
                                  "--prefs", scratch.path + "/prefs.json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("\"no.such.button\""), std::string::npos) << run.err;
}

}  // namespace
