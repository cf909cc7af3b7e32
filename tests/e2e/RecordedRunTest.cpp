/*
 * Plays the game from scripted input, has it record that input, then plays the record back and
 * expects the same report. Runs go through one helper that gives them equal content, seed and
 * starting store, leaving the input and the display as what can tell two runs apart. The record of
 * the first run is the input of the second, so the first must have ended well before the second
 * starts. One replay also compares the saved stores; the other records in a window and replays
 * headless.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

const std::string kContent = SPELLPATH_SOURCE_DIR "/content";
const std::string kWithDisplay = SPELLPATH_SOURCE_DIR "/tests/engine/app/window/with-display.sh";

// A file that cannot be opened reads as empty text, so a missing store is not reported here.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first level won by a held finger, the next lobby opened by a tap on
// "win.next", F4 pressed there and the focus lost (the game saves).
const std::string kScript =
    "{\"frame\": 5, \"pointer\": \"down\", \"x\": 270, \"y\": 300}\n"
    "{\"frame\": 6, \"pointer\": \"up\"}\n"
    "{\"frame\": 20, \"pointer\": \"down\", \"x\": 270.5, \"y\": 500.25}\n"
    "{\"frame\": 300, \"pointer\": \"move\", \"x\": 265.75, \"y\": 505}\n"
    "{\"frame\": 680, \"pointer\": \"up\"}\n"
    "{\"frame\": 760, \"tap\": \"win.next\"}\n"
    "{\"frame\": 790, \"key\": \"F4\", \"state\": \"down\"}\n"
    "{\"frame\": 792, \"key\": \"F4\", \"state\": \"up\"}\n"
    "{\"frame\": 800, \"focus\": false}\n";

// scratch has to stay the first member: start is initialized by writing into that folder, and
// members are built in declaration order.
struct Recorded {
    ScratchFolder scratch;
    std::string start = scratch.Write("start.json", "{\"money\": 5}");

    // A run from a fresh copy of the starting store.
    GameRun Run(const std::string& prefsName, std::vector<std::string> arguments, bool windowed = false) const {
        const std::string prefs = scratch.path + "/" + prefsName;
        // The game saves into its prefs file, so each run gets a copy and start.json stays as
        // written for the next run.
        std::filesystem::copy_file(start, prefs, std::filesystem::copy_options::overwrite_existing);
        std::vector<std::string> command = {"--content", kContent, "--report", "--prefs", prefs, "--seed", "7"};
        if (!windowed) command.push_back("--headless");
        command.insert(command.end(), arguments.begin(), arguments.end());
        if (windowed) return GameRun::StartWith(kWithDisplay, command);
        return GameRun::Start(command);
    }
    std::string Stored(const std::string& prefsName) const { return ReadAll(scratch.path + "/" + prefsName); }
};

TEST(RecordedRunTest, AScriptedRunReplaysFromItsRecordToTheSameReportAndStore) {
    Recorded recorded;
    const std::string record = recorded.scratch.path + "/run.jsonl";
    GameRun first = recorded.Run("first.json", {"--frames", "840", "--input", recorded.scratch.Write("in.jsonl", kScript),
                                                "--record", record});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Guards the comparisons below: two runs that both got stuck in the first level would match as
    // well.
    ASSERT_EQ(first.report()["scene"], "level-02") << "the script should reach the second level";

    // The limit of 5000 lies far beyond the 840 recorded frames, so it does not cut the replay
    // short. No --record is passed, so the file being read is not also written.
    GameRun again = recorded.Run("again.json", {"--frames", "5000", "--input", record});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.report(), first.report());
    EXPECT_EQ(recorded.Stored("again.json"), recorded.Stored("first.json"));
}

// A window needs an X display: the session's, else one Xvfb starts.
bool CanOpenAWindow() {
    // DISPLAY set to an empty string counts as no display.
    const char* display = std::getenv("DISPLAY");
    return (display && *display) || std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// A window is drawn by software under Xvfb: a small screen and the first
// kill keep it short. Positions are of the 270 × 480 screen.
const std::string kWindowScript =
    "{\"frame\": 5, \"pointer\": \"down\", \"x\": 135, \"y\": 150}\n"
    "{\"frame\": 6, \"pointer\": \"up\"}\n"
    "{\"frame\": 20, \"pointer\": \"down\", \"x\": 135.5, \"y\": 250.25}\n"
    "{\"frame\": 100, \"pointer\": \"move\", \"x\": 132.75, \"y\": 252.5}\n"
    "{\"frame\": 180, \"pointer\": \"up\"}\n"
    "{\"frame\": 200, \"focus\": false}\n";

TEST(RecordedRunTest, AWindowedRunReplaysHeadlessToTheSameReport) {
    if (!CanOpenAWindow()) GTEST_SKIP() << "no X display and no xvfb-run (Debian package xvfb): no window to record";
    Recorded recorded;
    const std::string record = recorded.scratch.path + "/run.jsonl";
    GameRun windowed = recorded.Run("window.json",
                                    {"--frames", "210", "--size", "270x480", "--input",
                                     recorded.scratch.Write("in.jsonl", kWindowScript), "--record", record},
                                    true);
    ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
    // Without a kill in the recording, equal reports would say little about the replayed finger.
    ASSERT_EQ(windowed.report()["kills"].size(), 1u) << "the held finger should kill: " << windowed.report().dump();

    // The size must be that of the recording, because the record's positions belong to a 270 × 480
    // screen.
    GameRun headless = recorded.Run("headless.json", {"--frames", "5000", "--size", "270x480", "--input", record});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(headless.report(), windowed.report());
}

// The folders no/such do not exist in a fresh scratch folder, so the record cannot be created
// there.
TEST(RecordedRunTest, ARecordThatCannotBeWrittenFailsTheRunNamingIt) {
    Recorded recorded;
    GameRun run = recorded.Run("p.json", {"--frames", "3", "--record", recorded.scratch.path + "/no/such/run.jsonl"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no/such/run.jsonl"), std::string::npos) << run.err;
}

}  // namespace
