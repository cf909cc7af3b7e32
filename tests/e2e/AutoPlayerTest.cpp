#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "GameRun.h"
#include "support/ShippedLevels.h"

namespace {

const std::string kContent = SPELLPATH_SOURCE_DIR "/content";

// Frames the autoplayer may take for each shipped level (60 frames a second),
// about a third above what it needs from a fresh store or with every element
// open: a level the bot needs longer for is long for a person too, or the bot
// has a fault worth seeing. A level without a budget here fails the loop test.
const std::map<std::string, int> kLevelBudgets = {
    {"level-01", 900},  {"level-02", 1300}, {"level-03", 1500}, {"level-04", 2200}, {"level-05", 2100},
    {"level-06", 2000}, {"level-07", 2200}, {"level-08", 2300}, {"level-09", 3200}, {"level-10", 3300},
};
// The win screen and the next lobby between two levels.
constexpr int kBetweenLevels = 300;

int Budget(const std::string& level) {
    auto found = kLevelBudgets.find(level);
    return found == kLevelBudgets.end() ? 0 : found->second;
}

// F4 in the first lobby opens every element at once, so the strip holds all
// ten from the first stage on.
const std::string kEveryElement =
    "{\"frame\": 5, \"key\": \"F4\", \"state\": \"down\"}\n"
    "{\"frame\": 7, \"key\": \"F4\", \"state\": \"up\"}\n";

// Frames for the first `count` levels of the loop and the screens between them.
int LoopFrames(size_t count) {
    const std::vector<std::string> levels = ShippedLevels();
    int frames = 0;
    for (size_t i = 0; i < count && i < levels.size(); ++i) frames += Budget(levels[i]) + kBetweenLevels;
    return frames;
}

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

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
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

    // Plays the whole loop once from a fresh store; each level must fall to
    // the bot in loop order within the budget, none lost.
    void WinsEveryLevel(const std::string& prefsName, std::vector<std::string> extra = {}) const {
        const std::vector<std::string> levels = ShippedLevels();
        GameRun run = Run(prefsName, LoopFrames(levels.size()), std::move(extra));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<LevelEnd> ends = LevelEnds(run.err);
        ASSERT_GE(ends.size(), levels.size()) << run.err;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(ends[i].scene, levels[i]) << "level " << i + 1 << " of the loop";
            EXPECT_TRUE(ends[i].won) << ends[i].scene << " lost after " << ends[i].frames << " frames";
            EXPECT_LE(ends[i].frames, Budget(levels[i])) << ends[i].scene;
        }
        EXPECT_EQ(run.report()["levelsFailed"], 0) << run.report().dump();
        // The boss's shield holds long enough for it to pace and throw again;
        // the bot sees the hostages it saves cheer (the gallery looks for both).
        EXPECT_GE(Count(run.err, " crate in flight"), 2u) << run.err;
        EXPECT_GE(Count(run.err, " hostage saved"), 1u) << run.err;
    }
};

TEST(AutoPlayerTest, FromAFreshStoreTheBotWinsEveryLevelInLoopOrder) { BotRun().WinsEveryLevel("fresh.json"); }

TEST(AutoPlayerTest, WithEveryElementOpenTheBotWinsEveryLevelInLoopOrder) {
    BotRun bot;
    bot.WinsEveryLevel("open.json", {"--input", bot.scratch.Write("f4.jsonl", kEveryElement)});
}

// Three levels: lobby taps and upgrades, held and moved fingers, strip turns
// and "win.next" taps, and the script's F4, all replayed without the bot.
TEST(AutoPlayerTest, ARecordedBotRunOfThreeLevelsReplaysToTheSameReport) {
    BotRun bot;
    const std::string record = bot.scratch.path + "/bot.jsonl";
    GameRun played =
        bot.Run("bot.json", LoopFrames(3), {"--record", record, "--input", bot.scratch.Write("f4.jsonl", kEveryElement)});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    nlohmann::json report = played.report();
    EXPECT_GE(report["levelsWon"], 3) << report.dump();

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
    // The win pays 100 coins; the next lobby's upgrades take some before the run.
    EXPECT_LT(first.report()["money"], 100) << first.report().dump();
    EXPECT_EQ(first.report()["scene"], "level-02");
    EXPECT_EQ(LevelEnds(second.err).size(), 1u);
}

}  // namespace
