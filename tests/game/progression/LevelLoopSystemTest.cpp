/*
 * Tests how an ever-growing level counter is mapped to a scene and kept in the preference store.
 * The first test calls the mapping directly; the others build a loop object from JSON, ask it to
 * load, run a frame and look at the scene names the fake reader recorded. The counter is taken
 * from the store while the object is being created, so a test has to write "level" before calling
 * Create.
 */
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonFields.h"
#include "engine/storage/Preferences.h"
#include "game/progression/LevelLoopSystem.h"
#include "support/TempFolder.h"

namespace Client {
namespace {

// A level inside the list maps to itself. Beyond it the index is t + (level - t) mod (count - t):
// level 8 of 7 with t = 2 gives 2 + 6 mod 5 = 3.
TEST(LevelLoopFormulaTest, TutorialLevelsArePlayedOnceThenTheRestLoops) {
    struct Row {
        int level, count, tutorial;
        // Empty when the level lies past the list and no entries remain after the tutorial ones,
        // as with 5 of 3 and t = 9.
        std::optional<int> index;
    };
    const Row rows[] = {
        {0, 7, 2, 0},  {1, 7, 2, 1},  {6, 7, 2, 6},           {7, 7, 2, 2}, {8, 7, 2, 3},
        {11, 7, 2, 6}, {12, 7, 2, 2}, {5, 3, 9, std::nullopt}, {2, 3, 9, 2},  // inside the list whatever t is
        {7, 4, 0, 3},  {8, 4, 0, 0},                                          // t = 0 loops the whole list
        {3, 3, 2, 2},  {40, 3, 2, 2},                                         // one looping entry
        {3, 3, 3, std::nullopt}, {0, 0, 2, std::nullopt},                     // nothing to loop over
        {INT_MAX, 7, 2, 2},                                                   // the largest stored counter
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.level) + " of " + std::to_string(row.count) + ", t " +
                     std::to_string(row.tutorial));
        EXPECT_EQ(LevelLoopSystem::ValidateLevel(row.level, row.count, row.tutorial), row.index);
    }
}

// A loop object over seven scenes "L0".."L6" (two tutorial levels) that
// survives loads, in a world whose scene reader only records the names.
class LevelLoopSystemTest : public ::testing::Test {
protected:
    TempFolder folder;
    Engine::World world;
    std::vector<std::string> loaded;

    void SetUp() override {
        Engine::Preferences::Open(world, folder / "prefs.json");
        // Returns no objects, so a load leaves nothing behind but its name, in request order.
        world.sceneReader([this](Engine::World&, const std::string& name) {
            loaded.push_back(name);
            return std::vector<std::unique_ptr<Engine::SceneObject>>{};
        });
    }

    Engine::PreferenceStore& store() { return world.System<Engine::Preferences>().store(); }

    // The default fields leave out _tutorialLevelsCount, so the tests lean on the component's own
    // value of 2. Counter 12 shows it: 2 + 10 mod 5 gives L2, while a count of 0 would give 12 mod
    // 7, L5.
    LevelLoopSystem& Create(const nlohmann::json& fields = {{"_levelsName", {"L0", "L1", "L2", "L3", "L4", "L5", "L6"}}}) {
        auto object = world.CreateDetached("LevelLoop");
        auto* loop = object->AddComponent<LevelLoopSystem>();
        Engine::JsonReadContext context;
        // The fields are filled in while the object is still detached, so the level list is
        // complete by the time the object joins the world.
        Engine::ReadObjectFields(*loop, fields, context, "");
        world.DontDestroyOnLoad(world.Attach(std::move(object)));
        return *loop;
    }
};

TEST_F(LevelLoopSystemTest, FreshStoreStartsAtTheFirstLevel) {
    LevelLoopSystem& loop = Create();
    const IGameLevel& level = loop;
    EXPECT_EQ(level.currentIndex(), 0);
    EXPECT_EQ(level.currentNumber(), 1);
    static_cast<ILevelLoader&>(loop).Reload();
    world.Frame(0.02f);
    EXPECT_EQ(loaded, std::vector<std::string>{"L0"});
}

// Counter 11 advances to 12, and that raw value is what gets stored; only the scene index is
// wrapped. The displayed number is the counter plus one, hence 13.
TEST_F(LevelLoopSystemTest, LoadNextStoresTheUnwrappedCounterAndLoadsTheLoopedScene) {
    store().SetInt("level", 11);
    LevelLoopSystem& loop = Create();
    ILevelLoader& loader = loop;
    loader.LoadNext();
    world.Frame(0.02f);
    EXPECT_EQ(loaded, std::vector<std::string>{"L2"});
    EXPECT_EQ(store().GetInt("level"), 12);
    EXPECT_EQ(static_cast<IGameLevel&>(loop).currentNumber(), 13);
}

TEST_F(LevelLoopSystemTest, ReloadNeverChangesTheCounterOrTheStore) {
    store().SetInt("level", 8);
    LevelLoopSystem& loop = Create();
    for (int i = 0; i < 3; ++i) {
        loop.ReloadLevel();
        world.Frame(0.02f);
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{"L3", "L3", "L3"}));
    EXPECT_EQ(static_cast<IGameLevel&>(loop).currentIndex(), 8);
    EXPECT_EQ(store().GetInt("level"), 8);
}

// Two scenes, both tutorial: advancing from 1 to 2 leaves the list with nothing to loop over. The
// counter is stored all the same, and the failed lookup shows up as one error and no load.
TEST_F(LevelLoopSystemTest, NoLoopRangeLogsTheConfigurationAndLoadsNothing) {
    store().SetInt("level", 1);
    LevelLoopSystem& loop = Create({{"_levelsName", {"T0", "T1"}}, {"_tutorialLevelsCount", 2}});
    Engine::Log::Capture log;
    loop.LoadNextLevel();
    world.Frame(0.02f);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("counter 2"));
    EXPECT_EQ(store().GetInt("level"), 2);
}

TEST_F(LevelLoopSystemTest, NegativeStoredCounterStartsFromTheFirstLevelWithAWarning) {
    for (int stored : {-3, INT_MIN}) {
        SCOPED_TRACE(stored);
        // The fixture's list outlives a pass, so the names recorded for the previous value have to
        // go first.
        loaded.clear();
        store().SetInt("level", stored);
        // Has to be in place before Create, since the warning is logged during creation.
        Engine::Log::Capture log;
        LevelLoopSystem& loop = Create();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(std::to_string(stored)));
        EXPECT_EQ(static_cast<IGameLevel&>(loop).currentNumber(), 1);
        loop.ReloadLevel();
        world.Frame(0.02f);
        EXPECT_EQ(loaded, std::vector<std::string>{"L0"});
        EXPECT_EQ(store().GetInt("level"), stored);  // the store changes only when the counter advances
        loop.LoadNextLevel();
        EXPECT_EQ(store().GetInt("level"), 1);
        // Removes this pass's loop object, which survives loads and would otherwise still be there
        // beside the next one.
        world.Destroy(&loop.sceneObject());
        world.Frame(0.02f);
    }
}

// Adding one to INT_MAX would be signed overflow, so the counter saturates. The load still
// happens, for the same level.
TEST_F(LevelLoopSystemTest, TheCounterStaysAtTheLargestValueInsteadOfWrapping) {
    store().SetInt("level", INT_MAX);
    LevelLoopSystem& loop = Create();
    loop.LoadNextLevel();
    world.Frame(0.02f);
    EXPECT_EQ(store().GetInt("level"), INT_MAX);
    EXPECT_EQ(static_cast<IGameLevel&>(loop).currentIndex(), INT_MAX);
    EXPECT_EQ(loaded, std::vector<std::string>{"L2"});  // INT_MAX maps to 2 + (INT_MAX - 2) mod 5 = 2
}

}  // namespace
}  // namespace Client
