/*
 * Checks the game as a whole against its content: that type names used in the JSON files are
 * registered, and that scenes report the expected fields after running. The first test walks the
 * content folder and gathers names recursively. The report tests build a new world per scene, step
 * it and compare the JSON that AddReport fills in. Links and the init service are static, so the
 * fixture forgets them between runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/Preferences.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/InitService.h"
#include "game/runtime/GameRuntime.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path ShippedContent = fs::path(SPELLPATH_SOURCE_DIR) / "content";

// Every string named "type" anywhere in the document.
void CollectTypeNames(const nlohmann::json& node, std::set<std::string>& names) {
    // Recurses through objects and arrays; other values end the walk. A "type" whose value is not
    // a string is not collected, but its contents are still searched.
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "type" && value.is_string()) names.insert(value.get<std::string>());
            CollectTypeNames(value, names);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTypeNames(value, names);
    }
}

TEST(GameRuntimeTest, EveryTypeTheShippedContentNamesIsRegistered) {
    Client::RegisterTypes();
    std::map<std::string, std::string> firstFile;  // type name -> a file that names it
    for (const auto& entry : fs::recursive_directory_iterator(ShippedContent)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::set<std::string> names;
        CollectTypeNames(nlohmann::json::parse(in), names);
        // emplace leaves an existing entry alone, so a name used in many files keeps the first one
        // met, which is enough to point to in a failure.
        for (const std::string& name : names) firstFile.emplace(name, fs::relative(entry.path(), ShippedContent));
    }
    // The walk reached scenes, templates and configuration assets.
    for (const char* sample : {"Client::Lobby", "Client::Players::Weapons::Gun", "Client::SkillConfig"})
        EXPECT_TRUE(firstFile.count(sample)) << sample;
    for (const auto& [name, file] : firstFile)
        EXPECT_NE(Engine::TypeRegistry::Find(name), nullptr) << name << " (named in " << file << ")";
}

// The game's report fields of a scene started on a fresh store, after its
// first frames.
class GameReportTest : public ::testing::Test {
protected:
    // One folder serves a whole test, so several Report calls within it open the same prefs file,
    // each with a new world.
    TempFolder folder;
    ScopedEnv dataHome{"XDG_DATA_HOME", folder.path().c_str()};

    static void SetUpTestSuite() { Client::RegisterTypes(); }
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    // Runs before and after each test, and also between scenes within one, because this state
    // outlives the world that filled it.
    static void Forget() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        Client::InitService::ResetForTests();
    }

    // The world is local and is gone when the report is returned, so the result is a plain JSON
    // value. With the default of three frames, the scene has run for 0.05 s.
    nlohmann::json Report(const std::string& scene, int frames = 3) {
        Engine::World world;
        world.System<Engine::Input>().screenSize({540, 960});
        Engine::Preferences::Open(world, folder / "prefs.json");
        auto& content = world.System<Engine::Content>();
        content.Open(ShippedContent.string());
        Client::SetUpWorld(world);
        world.LoadSceneNow(scene);
        for (int i = 0; i < frames; ++i) world.Frame(1 / 60.0f);
        nlohmann::json report = nlohmann::json::object();
        Client::AddReport(world, report);
        return report;
    }
};

TEST_F(GameReportTest, EachKindOfSceneReportsTheFieldsOfWhatItHolds) {
    // Enemy counts and the process's won and lost levels are reported in every scene, none or not.
    const nlohmann::json enemies = {{"enemies", 0},
                                    {"hostages", 0},
                                    {"kills", nlohmann::json::object()},
                                    {"levelsWon", 0},
                                    {"levelsFailed", 0}};
    // The expectations build on each other: practice adds the player's fields to the common ones,
    // and level copies practice, adds "flow" and overwrites the enemy count of 0 with 3.
    nlohmann::json practice = enemies;  // a player on stages, but no flow states
    practice.update({{"level", 0}, {"money", 0}, {"experience", 0}, {"openElements", 1}});
    practice.update({{"player", "InLobby"}, {"playerHealth", 10}, {"stage", 0}});
    nlohmann::json level = practice;
    level.update({{"flow", "lobby"}, {"enemies", 3}});  // one waiting on each stage
    const struct {
        const char* scene;
        nlohmann::json fields;
    } cases[] = {
        {"level-01", level},
        {"practice", practice},
        {"showroom", enemies},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Whole objects are compared, so an unexpected extra field fails the test just as a
        // missing one does.
        EXPECT_EQ(Report(c.scene), c.fields);
        Forget();
    }
}

TEST_F(GameReportTest, TheDeathsShowroomKillsOneEnemyByEachDeathWithinTwentySeconds) {
    // 1200 frames at 60 per second are the twenty seconds of the test's name.
    const nlohmann::json kills = Report("deaths", 1200)["kills"];
    for (const char* death : {"DieRagdoll", "DieFlySwords", "DieIceFreeze", "DieLightning", "DieArrow", "DieFire",
                              "DieBat", "DieWind", "DieBlackHole", "DieSpiders"})
        EXPECT_EQ(kills.value(death, 0), 1) << death;
    // Together with the ten names above, a size of ten rules out any further kind of death in the
    // report.
    EXPECT_EQ(kills.size(), 10u);
}

}  // namespace
