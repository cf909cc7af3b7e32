#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

const std::string kContent = SPELLPATH_SOURCE_DIR "/content";

// Each level the bot ended, in order, as it logs them.
struct LevelEnd {
    std::string scene;
    bool won;
    int frames;
};
std::vector<LevelEnd> LevelEnds(const std::string& log) {
    static const std::regex line("AutoPlayer: frame \\d+: (\\S+) (won|failed) after (\\d+) frames");
    std::vector<LevelEnd> ends;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        ends.push_back({(*it)[1], (*it)[2] == "won", std::stoi((*it)[3])});
    return ends;
}

struct BotRun {
    ScratchFolder scratch;

    GameRun Run(const std::string& prefsName, int frames, std::vector<std::string> extra = {}) const {
        std::vector<std::string> arguments = {"--headless", "--content", kContent, "--report", "--seed", "3",
                                              "--frames",   std::to_string(frames),
                                              "--prefs",    scratch.path + "/" + prefsName, "--bot"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return GameRun::Start(arguments);
    }
    GameRun Replay(const std::string& prefsName, const std::string& record) const {
        return GameRun::Start({"--headless", "--content", kContent, "--report", "--seed", "3", "--frames", "100000",
                               "--prefs", scratch.path + "/" + prefsName, "--input", record});
    }
};

// Past the first win, into the second level's fight, so the record holds
// lobby taps, a held and moved finger and a "win.next" tap.
TEST(AutoPlayerTest, ABotRunReplaysFromItsRecordWithoutTheBot) {
    BotRun bot;
    const std::string record = bot.scratch.path + "/bot.jsonl";
    GameRun played = bot.Run("bot.json", 1600, {"--record", record});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    nlohmann::json report = played.report();
    EXPECT_EQ(report["levelsWon"], 1) << report.dump();
    EXPECT_EQ(report["scene"], "level-02");

    GameRun replayed = bot.Replay("replay.json", record);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.report(), report);
}

TEST(AutoPlayerTest, TheBotIsTheSameForTheSameSeedAndStore) {
    BotRun bot;
    GameRun first = bot.Run("a.json", 900);
    GameRun second = bot.Run("b.json", 900);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.report(), second.report());
    const std::vector<LevelEnd> ends = LevelEnds(first.err);
    ASSERT_EQ(ends.size(), 1u) << first.err;
    EXPECT_TRUE(ends[0].won) << "level 1 falls within fifteen seconds";
    EXPECT_EQ(LevelEnds(second.err).size(), 1u);
}

}  // namespace
