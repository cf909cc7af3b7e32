#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

const std::string kContent = SPELLPATH_SOURCE_DIR "/content";

std::vector<std::string> LevelLoop() {
    std::ifstream file(kContent + "/templates/progression/level-loop.json");
    const nlohmann::json loop = nlohmann::json::parse(file);
    for (const auto& component : loop["object"]["components"])
        if (component.contains("_levelsName")) return component["_levelsName"].get<std::vector<std::string>>();
    return {};
}

// Every level of the loop, played headless by the autoplayer from a fresh
// store, comes to an outcome and the process ends cleanly; built with the
// sanitizer preset, this walks each level's code under the sanitizers.
TEST(BotEveryLevelTest, EachLevelOfTheLoopIsPlayedToAnOutcome) {
    const std::vector<std::string> levels = LevelLoop();
    ASSERT_FALSE(levels.empty());
    ScratchFolder scratch;
    for (const std::string& level : levels) {
        // Twenty-five seconds: from a fresh store the bot wins or loses each shipped level within them.
        GameRun run = GameRun::Start({"--headless", "--bot", "--report", "--content", kContent, "--scene", level,
                                      "--seed", "3", "--frames", "1500", "--prefs", scratch.path + "/" + level + ".json"});
        ASSERT_EQ(run.exitCode, 0) << level << "\n" << run.err;
        const nlohmann::json report = run.report();
        EXPECT_GE(report.value("levelsWon", 0) + report.value("levelsFailed", 0), 1) << level << ": " << report.dump();
    }
}

}  // namespace
