#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"

namespace {

const std::string kContent = SPELLPATH_SOURCE_DIR "/content";

// Frames the autoplayer needs for the first level from a fresh store, with
// some room: a slower bot is a fault worth seeing.
constexpr int kFirstLevelBudget = 900;

struct BotRun {
    ScratchFolder scratch;

    GameRun Run(const std::string& prefsName, int frames, std::vector<std::string> extra = {}) const {
        std::vector<std::string> arguments = {"--headless", "--content", kContent, "--report", "--seed", "3",
                                              "--frames",   std::to_string(frames),
                                              "--prefs",    scratch.path + "/" + prefsName};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return GameRun::Start(arguments);
    }
};

// Past the first win, into the second level's fight, so the record holds
// lobby taps, a held and moved finger and a "win.next" tap.
TEST(AutoPlayerTest, ABotRunReplaysFromItsRecordWithoutTheBot) {
    BotRun bot;
    const std::string record = bot.scratch.path + "/bot.jsonl";
    GameRun played = bot.Run("bot.json", 1600, {"--bot", "--record", record});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    nlohmann::json report = played.report();
    EXPECT_EQ(report["levelsWon"], 1) << report.dump();
    EXPECT_EQ(report["levelsFailed"], 0) << report.dump();
    EXPECT_EQ(report["scene"], "level-02");

    GameRun replayed = bot.Run("replay.json", 5000, {"--input", record});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.report(), report);
}

TEST(AutoPlayerTest, TheBotIsTheSameForTheSameSeedAndStore) {
    BotRun bot;
    GameRun first = bot.Run("a.json", kFirstLevelBudget, {"--bot"});
    GameRun second = bot.Run("b.json", kFirstLevelBudget, {"--bot"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.report(), second.report());
    EXPECT_EQ(first.report()["levelsWon"], 1) << "level 1 falls within fifteen seconds";
    EXPECT_EQ(first.report()["levelsFailed"], 0);
}

}  // namespace
