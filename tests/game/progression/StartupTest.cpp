/*
 * Runs the game's real start-up on the shipped content with a scratch preference file, and checks
 * what is read, kept and written. Start opens the store and content, sets up the world and loads
 * the start-up scene; the next frame brings in the level. Tests then reach the wallet, the skills
 * and the level counter through a process-wide link registry, which is why it is cleared around
 * each test. What reached the disk is checked by opening a second store on the same file.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/storage/Preferences.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/IGameLevel.h"
#include "game/progression/InitService.h"
#include "game/progression/ProgressionTypes.h"
#include "game/runtime/GameRuntime.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace Client {
namespace {

using Quarn::SceneLinkRegistrator;

// The game's own content with a preference store in a scratch folder, which
// is also the user's data folder (analytics logs, settings).
class StartupTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Has to follow the folder, whose path it uses, and is undone before the folder goes, since
    // members are destroyed in reverse order.
    ScopedEnv dataHome{"XDG_DATA_HOME", folder.path().c_str()};
    std::filesystem::path prefs = folder / "prefs.json";
    std::unique_ptr<Engine::World> world;

    static void SetUpTestSuite() {
        // The start-up scene loads a real level, which names every game type.
        RegisterTypes();
    }

    void SetUp() override { ForgetProcessState(); }
    void TearDown() override {
        // The world goes first, while the links and services its objects registered are still in
        // place.
        world.reset();
        ForgetProcessState();
    }
    // Links and the init state are static and outlive a world; left alone, they would carry one
    // test's wallet and skills into the next.
    static void ForgetProcessState() {
        SceneLinkRegistrator::ClearForTests();
        InitService::ResetForTests();
    }

    // Starts the game the way the app does: store, content, start-up scene.
    void Start() {
        world = std::make_unique<Engine::World>();
        // The store is opened before the scene loads, because the progress is read from it during
        // that load.
        Engine::Preferences::Open(*world, prefs);
        world->System<Engine::Content>().Open(SPELLPATH_SOURCE_DIR "/content");
        SetUpWorld(*world);
        world->LoadSceneNow("startup");
    }
    Engine::PreferenceStore& store() { return world->System<Engine::Preferences>().store(); }
    void Frame() { world->Frame(1 / 60.0f); }

    // These accessors dereference the link directly, so they may be used only after Start.
    static Money& money() { return *SceneLinkRegistrator::GetLink<Money>(); }
    static PlayerModel& model() { return *SceneLinkRegistrator::GetLink<PlayerModel>(); }
    static IGameLevel& level() { return *SceneLinkRegistrator::GetLink<IGameLevel>(); }
    int RootsNamed(const std::string& name) const {
        int count = 0;
        // The comparison adds 0 or 1. Counting instead of finding is what exposes a second copy of
        // an object that should exist once.
        for (const auto& root : world->roots()) count += root->name() == name;
        return count;
    }
};

TEST_F(StartupTest, AuthoredElementsComeInGameOrderWithDistinctKeys) {
    Start();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"fireball", "fireball"},   {"ice", "ice-freeze"},        {"lightning", "lightning"},
        {"shuriken", "shuriken"},   {"wind", "shuriken-wind"},    {"arrows", "arrow-up"},
        {"bats", "bats"},           {"black-hole", "black-hole"}, {"spiders", "spiders"},
        {"flying-swords", "fly-words-attack"},
    };
    ASSERT_EQ(model().skillsCount(), static_cast<int>(expected.size()));
    // Seeded with the keys of the other stored values, so an element whose save key clashed with
    // one of them would fail as well, not just two elements sharing a key.
    std::set<std::string> keys = {"money", "level", "player-model"};
    for (int i = 0; i < model().skillsCount(); ++i) {
        SkillModel& skill = model().GetSkill(i);
        EXPECT_EQ(skill.name(), expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(skill.config()->damageMethod, expected[static_cast<size_t>(i)].second);
        EXPECT_TRUE(keys.insert(skill.config()->saveKey).second) << skill.config()->saveKey;
    }
    // With a share above zero here a new player would start with no element open.
    EXPECT_EQ(model().GetSkill(0).config()->experienceForOpen, 0);
}

TEST_F(StartupTest, FreshStoreStartsAtZeroWithOneElementAndLoadsTheFirstLevel) {
    Start();
    EXPECT_EQ(money().amount(), 0);
    EXPECT_EQ(model().openElementExperience(), 0);
    EXPECT_EQ(model().openSkillsCount(), 1);
    EXPECT_EQ(level().currentIndex(), 0);
    // The start-up scene keeps no run flags of its own.
    EXPECT_EQ(SceneLinkRegistrator::GetLink<SharedData>(), nullptr);

    Frame();
    EXPECT_EQ(world->sceneName(), "level-01");
    SharedData* flags = SceneLinkRegistrator::GetLink<SharedData>();
    // The level scene brings the flags that the start-up scene lacked a frame earlier; stop here
    // if they are absent, as the next lines dereference them.
    ASSERT_NE(flags, nullptr);
    EXPECT_FALSE(flags->isRunState);
    EXPECT_FALSE(flags->isDeadHostage);
    nlohmann::json report;
    AddProgressionReport(*world, report);
    // Compares the whole object, so an added or renamed report entry fails as well as a wrong
    // value.
    EXPECT_EQ(report, (nlohmann::json{{"level", 0}, {"money", 0}, {"experience", 0}, {"openElements", 1}}));
}

TEST_F(StartupTest, StoredProgressIsReadOnceAndKeptAcrossScenes) {
    {
        // Scoped so that this store is closed before Start opens its own on the same file.
        Engine::PreferenceStore saved(prefs);
        saved.SetInt("money", 250);
        saved.SetInt("level", 11);
        saved.SetString("player-model", "{\"_openElementExperience\":4}");
        saved.SetString("skill-ice", "{\"_levelIndex\":2}");
        saved.Save();
    }
    Start();
    Money* wallet = &money();
    PlayerModel* skills = &model();
    EXPECT_EQ(wallet->amount(), 250);
    EXPECT_EQ(skills->openSkillsCount(), 5);
    EXPECT_EQ(skills->GetSkill(1).levelIndex(), 2);
    EXPECT_EQ(level().currentIndex(), 11);

    wallet->Add(5);
    // Changes the store behind the wallet's back. The wallet still shows 250 + 5 = 255 after two
    // level loads, so the value was not read again.
    store().SetInt("money", 999);
    Frame();
    // Past the end of the list the counter loops over the levels after the two tutorial ones.
    EXPECT_EQ(world->sceneName(), "level-04");
    // Marks the current level's flags, so that the false read after the next load can only come
    // from a new object.
    SceneLinkRegistrator::GetLink<SharedData>()->isRunState = true;
    const int loads = world->sceneLoads();
    SceneLinkRegistrator::GetLink<ILevelLoader>()->LoadNext();
    Frame();
    // Exactly one more load: advancing goes straight to the next level and does not pass through
    // the start-up scene again.
    EXPECT_EQ(world->sceneLoads(), loads + 1);
    EXPECT_EQ(world->sceneName(), "level-05");
    EXPECT_EQ(&money(), wallet);
    EXPECT_EQ(&model(), skills);
    EXPECT_EQ(wallet->amount(), 255);
    EXPECT_EQ(store().GetInt("level"), 12);
    EXPECT_FALSE(SceneLinkRegistrator::GetLink<SharedData>()->isRunState);  // the unloaded scene's flags are gone
    // These roots survive scene loads, and each should still be there exactly once.
    EXPECT_EQ(RootsNamed("LevelLoop"), 1);
    EXPECT_EQ(RootsNamed("GameAnalytics"), 1);
    EXPECT_EQ(RootsNamed("InstallAttribution"), 1);
}

TEST_F(StartupTest, FocusLossWritesEveryKeyBeforeTheFlushAndFocusGainWritesNothing) {
    Start();
    Frame();
    money().Add(40);
    bool opened = false;
    model().AddSkillsExperience(opened);
    model().GetSkill(0).Upgrade();
    std::vector<std::string> atFlush;
    // The hook looks into the store at the moment the file is opened for writing. Values that were
    // put there only later would be missing from the snapshot.
    store().writeHook([&](Engine::SafeFileWriter::Step step) {
        if (step == Engine::SafeFileWriter::Step::Open)
            atFlush = {store().GetString("player-model"), store().GetString("skill-fireball"),
                       store().GetString("skill-flying-swords"), std::to_string(store().GetInt("money"))};
        return true;
    });
    world->SetFocus(false);
    // The untouched flying-swords entry is expected too: saving covers every element and not only
    // those that changed.
    EXPECT_EQ(atFlush, (std::vector<std::string>{"{\"_openElementExperience\":1}", "{\"_levelIndex\":1}",
                                                 "{\"_levelIndex\":0}", "40"}));
    EXPECT_EQ(Engine::PreferenceStore(prefs).GetInt("money"), 40);

    // Memory now holds 100 while the file has to stay at 40, which shows that gaining focus does
    // not save.
    money().Add(60);
    world->SetFocus(true);
    EXPECT_EQ(Engine::PreferenceStore(prefs).GetInt("money"), 40);
}

// Money is added in one level and the quit comes in the next, so the amount has to survive the
// load before it is written.
TEST_F(StartupTest, QuittingSavesTheProgress) {
    Start();
    Frame();
    money().Add(70);
    SceneLinkRegistrator::GetLink<ILevelLoader>()->LoadNext();
    Frame();
    world->Quit();
    Engine::PreferenceStore saved(prefs);
    EXPECT_EQ(saved.GetInt("money"), 70);
    EXPECT_EQ(saved.GetInt("level"), 1);
    EXPECT_EQ(saved.GetString("player-model"), "{\"_openElementExperience\":0}");
}

TEST_F(StartupTest, UnreadableStoredModelFallsBackToTheDefaultAndTheGameStarts) {
    {
        Engine::PreferenceStore saved(prefs);
        // Valid JSON with text where a number belongs. Only this entry falls back; the money
        // stored beside it is still read.
        saved.SetString("player-model", "{\"_openElementExperience\":\"many\"}");
        saved.SetInt("money", 12);
        saved.Save();
    }
    Engine::Log::Capture log;
    Start();
    Frame();
    EXPECT_EQ(world->sceneName(), "level-01");
    EXPECT_EQ(model().openElementExperience(), 0);
    EXPECT_EQ(model().openSkillsCount(), 1);
    EXPECT_EQ(money().amount(), 12);
    // One warning in all, so the bad entry is reported once and the rest of the start-up adds no
    // warning.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("\"player-model\""));
}

TEST_F(StartupTest, AnalyticsKeyNeverReachesTheLogOrTheRecord) {
    const char* key = "K3YVALUE0123456789AB";
    // Set before Start, since the services are started during start-up.
    ScopedEnv apiKey("SPELLPATH_ANALYTICS_KEY", key);
    Engine::Log::Capture log;
    Start();
    Frame();
    // Without this check the searches for the key would pass trivially if the services had never
    // started.
    for (const char* service : {"game-analytics", "install-attribution", "crash-reporting"})
        EXPECT_TRUE(Engine::AnalyticsSink::Shared(service).started()) << service;
    for (const auto& line : log.lines()) EXPECT_EQ(line.message.find(key), std::string::npos) << line.message;
    // Only the first test of a process records into its own folder.
    EXPECT_EQ(TempFolder::Read(folder / "spellpath" / "analytics.log").find(key), std::string::npos);
}

}  // namespace
}  // namespace Client
