/*
 * Runs the edit tool as a separate process on a temporary copy of the fixture content and checks
 * what it does to the scene file. Grid builds the command line, and Edit runs it and collects exit
 * status and output. For a successful edit, the written scene is loaded into one world and
 * compared with the tiles that PlatformsCreator generates in a second world from the untouched
 * fixture. The other tests compare the file's text with the copy taken before the tool ran.
 */
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "game/runtime/GameRuntime.h"
#include "game/stages/PlatformsCreator.h"
#include "support/SameJson.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // The tool's exit code, or -1 when it did not exit normally, for example when a signal ended
    // it.
    int status;
    std::string output;  // standard output and error
};

// A copy of the fixture content, edited by the real tool.
struct EditGridTest : ::testing::Test {
    TempFolder folder;
    // Built from folder, which therefore has to be declared before it.
    fs::path scene = folder / "scenes/arena.scene.json";
    std::string original;

    EditGridTest() {
        fs::copy(SPELLPATH_SOURCE_DIR "/tests/fixtures/edit", folder.path(), fs::copy_options::recursive);
        original = TempFolder::Read(scene);
        Client::RegisterTypes();
    }

    Outcome Edit(const std::string& arguments) {
        // Error output is merged into the pipe, so the tests find messages in the one string
        // whichever stream they went to.
        const std::string command = std::string(SPELLPATH_EDIT) + " " + arguments + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        Outcome outcome{-1, ""};
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
        const int status = ::pclose(pipe);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }
    Outcome Grid(const std::string& scene, const std::string& object, const std::string& extra = "") {
        // Single quotes let the shell pass spaces and line breaks in a name unchanged, which the
        // refusal test uses. A name with a single quote in it would end the quoting early.
        return Edit("grid --content '" + folder.path().string() + "' --scene '" + scene + "' --object '" + object + "'" + extra);
    }

    // Each tile of the holder as its local position and the border pieces left standing.
    static std::vector<std::string> Tiles(const Engine::SceneObject& holder) {
        std::vector<std::string> tiles;
        for (int i = 0; i < holder.childCount(); ++i) {
            const Engine::SceneObject& tile = *holder.child(i);
            const glm::vec3 p = tile.transform().localPosition();
            std::string borders;
            for (int part = 0; part < tile.childCount(); ++part) borders += tile.child(part)->activeSelf() ? '1' : '0';
            // Positions are rounded to three decimals, so small float differences between the file
            // and the generator do not count. A tile reads like "Tile (1.000 0.000 2.000) 1101",
            // with one digit per child, 1 for active.
            char text[96];
            std::snprintf(text, sizeof text, "%s (%.3f %.3f %.3f) %s", tile.name().c_str(), p.x, p.y, p.z, borders.c_str());
            tiles.push_back(text);
        }
        return tiles;
    }
    // The holder's tiles as the scene file reads back, and as the generator lays them out in memory.
    std::pair<std::vector<std::string>, std::vector<std::string>> ReadBackAndExpected(const std::string& creatorPath) {
        Engine::World world;
        auto& content = world.System<Engine::Content>();
        content.Open(folder.path().string());
        world.LoadSceneNow("arena");
        auto read = Tiles(*world.Find(creatorPath)->child(0));
        Engine::World fresh;
        auto& freshContent = fresh.System<Engine::Content>();
        // Opens the source fixture and not the edited copy, so the expected tiles cannot depend on
        // what the tool wrote.
        freshContent.Open(SPELLPATH_SOURCE_DIR "/tests/fixtures/edit");
        fresh.LoadSceneNow("arena");
        auto* creator = fresh.Find(creatorPath)->GetComponent<PlatformsCreator>();
        creator->Generate();
        return {read, Tiles(*creator->holder())};
    }
};

TEST_F(EditGridTest, WritesTheGridIntoTheHolderAndLeavesTheRestOfTheFile) {
    const Outcome outcome = Grid("arena", "Arena/Floor");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const std::string edited = TempFolder::Read(scene);

    auto [read, expected] = ReadBackAndExpected("Arena/Floor");
    // Without the count, two empty lists would pass the comparison below.
    EXPECT_EQ(read.size(), 6u);
    EXPECT_EQ(read, expected);

    // Bytes before the holder's children and after them are the file's own.
    const size_t start = original.find("\"children\": [{\"name\": \"Old\"}");
    const size_t end = original.find("},\n           {\"name\": \"Keep\"}");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string tail = original.substr(end);
    EXPECT_EQ(edited.substr(0, start), original.substr(0, start));
    // The new children change the file's length, so the tail is matched from the end. This check
    // comes first because the subtraction below would wrap around on a shorter file.
    ASSERT_GE(edited.size(), tail.size());
    EXPECT_EQ(edited.substr(edited.size() - tail.size()), tail);
    EXPECT_EQ(edited.find("Old"), std::string::npos);

    // A second run replaces the first grid with the same one.
    ASSERT_EQ(Grid("arena", "Arena/Floor").status, 0);
    EXPECT_EQ(TempFolder::Read(scene), edited);
    // The scene file has to be alone in its folder, so a temporary or backup file that stays after
    // a run fails here.
    for (const auto& entry : fs::directory_iterator(folder / "scenes"))
        EXPECT_EQ(entry.path().filename(), "arena.scene.json") << "left behind";
}

TEST_F(EditGridTest, AHolderWithoutChildrenGetsThemInsideATemplateCopy) {
    ASSERT_EQ(Grid("arena", "Arena/Copied").status, 0);
    auto [read, expected] = ReadBackAndExpected("Arena/Copied");
    EXPECT_EQ(read.size(), 2u);
    EXPECT_EQ(read, expected);
    // Only the holder's node changed.
    auto before = nlohmann::json::parse(original), after = nlohmann::json::parse(TempFolder::Read(scene));
    // Takes the children the tool added off the holder again; what remains must equal the
    // original, down to the kind of each number.
    after["objects"][1]["children"][1]["children"][0].erase("children");
    EXPECT_TRUE(SameJson(before, after));
}

TEST_F(EditGridTest, ADryRunPrintsTheChangeAndWritesNothing) {
    const Outcome outcome = Grid("arena", "Arena/Floor", " --dry-run");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("would replace the 2 children of \"Arena/Floor/Tiles\" with 6 tiles"),
              std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("\"template\": \"templates/tile.json\""), std::string::npos) << outcome.output;
    // Exit status 0 and the printed plan look like success, so the file itself is compared to show
    // that nothing was written.
    EXPECT_EQ(TempFolder::Read(scene), original);
}

TEST_F(EditGridTest, RequestsThatLeaveTheContentOrNameNothingAreRefused) {
    struct Case {
        std::string scene, object, message;
    };
    const std::vector<Case> cases = {
        {"../arena", "Arena/Floor", "leaves the content folder"},
        {"x/../../scenes/arena", "Arena/Floor", "leaves the content folder"},
        {(folder / "scenes/arena").string(), "Arena/Floor", "must be a name under"},
        {"missing", "Arena/Floor", "no scene \"missing\""},
        {"arena", "Arena/Nope", "no object \"Arena/Nope\""},
        {"arena", "Arena//Floor", "no object"},
        {"arena", "Sun", "has no PlatformsCreator"},
        {"arena", "Arena/Bare", "no first child"},
        {"arena", "Arena/Floor\nTiles", "no object"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Grid(c.scene, c.object);
        EXPECT_EQ(outcome.status, 1) << c.scene << " " << c.object << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        // One line break means one line of message. The case with a line break inside the object
        // name shows that the name is not echoed raw.
        EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << outcome.output;
    }
    // Checked once after all the refusals: none of them may have touched the scene.
    EXPECT_EQ(TempFolder::Read(scene), original);
    // Command lines that are incomplete or unknown exit with 2, apart from the 1 for well-formed
    // requests that the content cannot satisfy.
    for (const char* bad : {"", "grid", "grid --scene", "tiles --content x --scene y --object z", "grid --content x --bogus 1"})
        EXPECT_EQ(Edit(bad).status, 2) << bad;
}

}  // namespace
