/*
 * Runs the game binary with good and bad arguments and checks what a shell would see: exit code 2
 * with the usage text for a bad command line, 1 for content, input or output that cannot be used,
 * and 0 otherwise. Every run goes through GameRun::Start, and the checks read its exit code, its
 * captured output or its report. Tests that need files make their own ScratchFolder, so no test
 * depends on another's preferences or scripts.
 */
#include <gtest/gtest.h>

#include "GameRun.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kContent = SPELLPATH_SOURCE_DIR "/content";

TEST(CommandLineTest, BadCommandLinesPrintUsageAndExit2) {
    // The first entry spells out its type because the list's element type is deduced from it; the
    // bare braces after it convert to that type. The cases are an unknown option, a word for a
    // number, an incomplete size, a zero step and an option without its value.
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

TEST(CommandLineTest, VersionAndContentWithoutTheRepositoryAsWorkingFolder) {
    GameRun version = GameRun::Start({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(version.out.rfind("spellpath ", 0), 0u) << version.out;
    // Tests run in the build tree, where no "content" folder is.
    ASSERT_FALSE(std::filesystem::exists("content"));
    ScratchFolder scratch;
    // No --content here: the run succeeds only if the game finds its content by itself, not
    // relative to the working folder.
    GameRun run = GameRun::Start({"--headless", "--frames", "3", "--report", "--prefs", scratch.path + "/prefs.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.report()["frames"], 3);
}

TEST(CommandLineTest, MissingOrMalformedSceneExits1WithTheContentError) {
    ScratchFolder scratch;
    GameRun missing = GameRun::Start({"--headless", "--content", kContent, "--scene", "no-such-scene"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("scenes/no-such-scene.scene.json: missing file"), std::string::npos) << missing.err;

    std::filesystem::create_directories(scratch.path + "/content/scenes");
    // The name of the first object is a number, so the error must give its place as the path
    // /objects/0/name.
    scratch.Write("content/scenes/bad.scene.json", "{\"objects\": [ {\"name\": 3} ]}");
    GameRun malformed = GameRun::Start({"--headless", "--content", scratch.path + "/content", "--scene", "bad"});
    EXPECT_EQ(malformed.exitCode, 1);
    EXPECT_NE(malformed.err.find("/objects/0/name: expected a string"), std::string::npos) << malformed.err;
}

// Names that are not regular files must neither hang the game nor pass unnoticed.
TEST(CommandLineTest, InputsAndScenesThatAreNotRegularFilesExit1) {
    ScratchFolder scratch;
    // The fifo scene has to lie among real content, so a copy takes it and the source tree stays
    // untouched.
    std::filesystem::copy(kContent, scratch.path + "/content", std::filesystem::copy_options::recursive);
    // Opening a fifo to read normally blocks until someone opens it to write. Nobody does here, so
    // a game that opened one without checking would hang instead of exiting.
    ASSERT_EQ(::mkfifo((scratch.path + "/content/scenes/fifo.scene.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((scratch.path + "/script.fifo").c_str(), 0600), 0);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--input", scratch.path}, scratch.path + ": cannot open the input script (not a regular file)"},
        {{"--input", scratch.path + "/script.fifo"}, "script.fifo: cannot open the input script (not a regular file)"},
        {{"--input", scratch.path + "/absent.jsonl"}, "absent.jsonl: cannot open the input script (missing file)"},
        {{"--content", scratch.path + "/content", "--scene", "fifo"}, "scenes/fifo.scene.json: not a regular file"},
    };
    for (const auto& [extra, expected] : cases) {
        std::vector<std::string> arguments = {"--headless", "--frames", "3", "--prefs", scratch.path + "/prefs.json"};
        // A case that brings its own content folder must not get the real one too, so the option
        // appears once in each command.
        if (extra[0] != "--content") arguments.insert(arguments.end(), {"--content", kContent});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        GameRun run = GameRun::Start(arguments);
        EXPECT_EQ(run.exitCode, 1) << expected;
        EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    }
}

TEST(CommandLineTest, APreferencePathThatIsAFifoPlaysWithTheDefaultsAndStaysAFifo) {
    ScratchFolder scratch;
    std::string prefs = scratch.path + "/prefs.fifo";
    ASSERT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
    std::string script = scratch.Write("input.jsonl", "{\"frame\": 2, \"focus\": false}\n");  // focus loss saves
    GameRun run = GameRun::Start({"--headless", "--content", kContent, "--frames", "5", "--input", script,
                                  "--report", "--prefs", prefs});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.report()["level"], 0);
    EXPECT_NE(run.err.find("is not a regular file"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_fifo(prefs));
    // The two entries are the fifo and input.jsonl; a store or temporary file left by the save
    // would make a third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path), {}), 2);  // nothing beside it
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
    // The quit comes at frame 3 and the report counts 2, so the frame that brings the quit is not
    // counted.
    EXPECT_EQ(run.report()["frames"], 2);
}

TEST(CommandLineTest, ATapOnANameThatMatchesNothingEndsTheRunWithExit1) {
    ScratchFolder scratch;
    // Frame 2 lies well inside the 10-frame run, so the tap is tried before the run could end by
    // itself.
    std::string script = scratch.Write("input.jsonl", "{\"frame\": 2, \"tap\": \"no.such.button\"}\n");
    GameRun run = GameRun::Start({"--headless", "--content", kContent, "--frames", "10", "--input", script,
                                  "--prefs", scratch.path + "/prefs.json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("\"no.such.button\""), std::string::npos) << run.err;
}

}  // namespace

namespace {

TEST(CommandLineTest, AudioCaptureWritesTheRunsSoundAsAWav) {
    ScratchFolder scratch;
    const std::string wav = scratch.path + "/lobby.wav";
    GameRun run = GameRun::Start({"--headless", "--content", kContent, "--frames", "120", "--prefs",
                                  scratch.path + "/prefs.json", "--audio-capture", wav});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("lobby.wav: 2.00 s, peak"), std::string::npos) << run.err;
    std::ifstream in(wav, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 120 frames at 60 a second are 2 s, or 96000 sample pairs of 4 bytes; with the 44-byte header
    // that makes 384044 bytes. The test stops on another size because the reads below rely on it.
    ASSERT_EQ(bytes.size(), 44u + 96000u * 4);  // two seconds of 16-bit stereo at 48 kHz
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    // Bytes 4 to 7 hold the size field of the RIFF header and are skipped.
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    // The lobby's music has faded in by the second second, and nothing clips.
    int loudest = 0;
    // Starts one second in, past the header and 48000 pairs of 4 bytes. A step of 2 bytes visits
    // the left and right samples alike.
    for (std::size_t at = 44 + 48000 * 4; at + 1 < bytes.size(); at += 2) {
        // Samples are stored low byte first. The unsigned casts keep a byte of 0x80 or more from
        // spreading its sign over the other one, and the cast to int16_t brings back the sign of
        // the whole: FF FF becomes 65535, then -1.
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    // The floor is 1638, about 5% of full scale, which silence or a faint residue does not reach.
    EXPECT_GT(loudest, 32767 / 20);
    // A sample at either limit fails this, as -32768 counts as 32768 once widened to int.
    EXPECT_LT(loudest, 32767);

    // The folder for the capture does not exist, so the file cannot be created and the run has to
    // fail, naming the path.
    GameRun nowhere = GameRun::Start({"--headless", "--content", kContent, "--frames", "3", "--prefs",
                                      scratch.path + "/prefs.json", "--audio-capture", scratch.path + "/no/such/a.wav"});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_NE(nowhere.err.find("cannot write " + scratch.path + "/no/such/a.wav"), std::string::npos) << nowhere.err;
}

}  // namespace
