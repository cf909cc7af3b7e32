/*
 * Tests how skill elements open, upgrade and persist. Elements creates configs with given shares,
 * and Load builds a model from JSON experience, those configs and the store. An element opens once
 * the experience reaches the sum of its own share and all shares before it, so the expected
 * numbers are running sums. Stored levels are read during Load, which means a test has to put them
 * into the store beforehand.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/JsonObjectSerializer.h"
#include "engine/storage/PreferenceStore.h"
#include "game/progression/PlayerModel.h"
#include "support/TempFolder.h"

namespace Client {
namespace {

// Elements with the given shares of the opening experience, saved under
// "skill-<i>", and a model built from them the way start-up builds it.
class SkillsModelTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared after the folder, so the folder exists before the store is built on it and outlasts
    // it.
    Engine::PreferenceStore store{folder / "prefs.json"};
    // Owns the configs that the references in configs point to. Moving a unique_ptr into the
    // vector does not move the config itself, so the references hold even when the vector grows.
    std::vector<std::unique_ptr<SkillConfig>> owned;
    std::vector<Engine::Ref<SkillConfig>> configs;

    void Elements(const std::vector<int>& shares) {
        for (int share : shares) {
            auto config = std::make_unique<SkillConfig>();
            // The index comes from the number already owned, so names and keys would go on
            // counting if a test called this twice.
            config->name("element-" + std::to_string(owned.size()));
            config->saveKey = "skill-" + std::to_string(owned.size());
            config->experienceForOpen = share;
            configs.emplace_back(config.get());
            owned.push_back(std::move(config));
        }
    }

    PlayerModel Load(int experience) {
        PlayerModel model;
        Engine::JsonObjectSerializer::FromJsonOverwrite(
            "{\"_openElementExperience\":" + std::to_string(experience) + "}", model);
        model.Init();
        model.LoadElements(configs, store);
        return model;
    }
};

// Shares 0, 3, 3, 3 give thresholds 0, 3, 6 and 9. At experience 8 three elements are open and the
// progress to the fourth is (8 - 6) / (9 - 6) = 2/3; the argument 1 asks for the value one point
// later, 1.0. Granting that point reaches 9 and opens it.
TEST_F(SkillsModelTest, OpeningFollowsRunningExperienceSums) {
    Elements({0, 3, 3, 3});
    struct Row {
        int experience, openCount;
        float normalized0, normalized1;
        bool grantOpens;
        int openAfterGrant;
    };
    const Row rows[] = {
        {0, 1, 0.0f, 1 / 3.0f, false, 1}, {1, 1, 1 / 3.0f, 2 / 3.0f, false, 1}, {2, 1, 2 / 3.0f, 1.0f, true, 2},
        {3, 2, 0.0f, 1 / 3.0f, false, 2}, {8, 3, 2 / 3.0f, 1.0f, true, 4},      {9, 4, 0.0f, 0.0f, false, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("experience " + std::to_string(row.experience));
        PlayerModel model = Load(row.experience);
        EXPECT_EQ(model.openSkillsCount(), row.openCount);
        EXPECT_FLOAT_EQ(model.GetExperienceForOpenNextElementNormalized(0), row.normalized0);
        EXPECT_FLOAT_EQ(model.GetExperienceForOpenNextElementNormalized(1), row.normalized1);
        // Starts as true so that the rows expecting false prove the call writes its result even
        // when nothing opens.
        bool opened = true;
        model.AddSkillsExperience(opened);
        EXPECT_EQ(opened, row.grantOpens);
        EXPECT_EQ(model.openSkillsCount(), row.openAfterGrant);
        // All open: no point is granted.
        const int expected = row.experience + (row.openCount < 4 ? 1 : 0);
        EXPECT_EQ(Engine::JsonObjectSerializer::ToJson(model),
                  "{\"_openElementExperience\":" + std::to_string(expected) + "}");
    }
}

TEST_F(SkillsModelTest, NothingOpenWhenTheFirstShareIsNotZero) {
    Elements({3, 3});
    PlayerModel model = Load(0);
    EXPECT_EQ(model.openSkillsCount(), 0);
    EXPECT_EQ(model.GetLastOpenSkill(), nullptr);
    // With no element open the next one is the first, returned as a pointer to the model's own
    // entry and not to a copy.
    EXPECT_EQ(model.GetNextOpenSkill(), &model.GetSkill(0));
    EXPECT_TRUE(model.OpenSkillsToSpriteList().empty());
    // The previous sum is 0 when nothing is open.
    EXPECT_FLOAT_EQ(model.GetExperienceForOpenNextElementNormalized(1), 1 / 3.0f);
}

// The thresholds are 0, 5, 5 and 8. A zero share repeats the sum before it, so the third element
// waits for the second and both open at 5.
TEST_F(SkillsModelTest, ElementsOpenInOrderEvenWithLaterZeroShares) {
    Elements({0, 5, 0, 3});
    EXPECT_EQ(Load(4).openSkillsCount(), 1);  // the third element's 0 share does not skip the second
    PlayerModel atFive = Load(5);
    EXPECT_EQ(atFive.openSkillsCount(), 3);  // opens together with the one before it
    EXPECT_EQ(atFive.GetLastOpenSkill(), &atFive.GetSkill(2));
    EXPECT_EQ(atFive.OpenSkillsToSpriteList().size(), 3u);
    EXPECT_EQ(atFive.GetSkillExperienceForOpen(3), 8);
    EXPECT_EQ(atFive.GetSkillExperienceForOpen(atFive.GetSkill(1)), 5);
    // An index or a skill that is not in the model yields 0 here, whereas GetSkill throws for an
    // index out of range.
    EXPECT_EQ(atFive.GetSkillExperienceForOpen(-1), 0);
    SkillModel stranger;
    EXPECT_EQ(atFive.GetSkillExperienceForOpen(stranger), 0);
    EXPECT_THROW(atFive.GetSkill(4), std::out_of_range);
}

TEST_F(SkillsModelTest, EmptyListCountsAsAllOpen) {
    PlayerModel model = Load(0);
    EXPECT_TRUE(model.isAllSkillsOpen());
    EXPECT_EQ(model.GetNextOpenSkill(), nullptr);
    EXPECT_EQ(model.GetLastOpenSkill(), nullptr);
    EXPECT_FLOAT_EQ(model.GetExperienceForOpenNextElementNormalized(0), 0.0f);
}

// The last two rows are identical on purpose: Upgrade at the last level changes nothing, and the
// cost stays at 30 instead of running past the table.
TEST_F(SkillsModelTest, UpgradesWithDefaultCostsStopAtTheLastLevel) {
    Elements({0});
    PlayerModel model = Load(0);
    SkillModel& fireball = model.GetSkill(0);
    struct Row {
        int index, number, cost;
        bool max;
    };
    for (const Row& row : {Row{0, 1, 10, false}, Row{1, 2, 20, false}, Row{2, 3, 30, true}, Row{2, 3, 30, true}}) {
        SCOPED_TRACE("index " + std::to_string(row.index));
        EXPECT_EQ(fireball.levelIndex(), row.index);
        EXPECT_EQ(fireball.levelNumber(), row.number);
        EXPECT_EQ(fireball.GetUpgradeCost(), row.cost);
        EXPECT_EQ(fireball.isMaxLevel(), row.max);
        fireball.Upgrade();
    }
    EXPECT_EQ(fireball.name(), "element-0");
}

TEST_F(SkillsModelTest, StoredLevelsAreReadByKeyAndWrittenBack) {
    Elements({0, 3, 3});
    store.SetString("skill-0", "{\"_levelIndex\":1,\"_retired\":true}");  // unknown members are ignored
    store.SetString("skill-1", "{\"_levelIndex\":7}");                      // beyond the last level: kept
    store.SetString("skill-9", "{\"_levelIndex\":2}");                      // no such element
    PlayerModel model = Load(0);
    EXPECT_EQ(model.GetSkill(0).levelIndex(), 1);
    EXPECT_EQ(model.GetSkill(1).levelIndex(), 7);
    EXPECT_TRUE(model.GetSkill(1).isMaxLevel());
    // Level 7 is already past the end, so upgrading neither raises it nor pulls it back to the
    // last valid level.
    model.GetSkill(1).Upgrade();
    EXPECT_EQ(model.GetSkill(1).levelIndex(), 7);
    EXPECT_EQ(model.GetSkill(2).levelIndex(), 0);

    model.GetSkill(2).Upgrade();
    model.SaveElements(store);
    // Saving writes the whole text anew from the known fields, so the unknown member read earlier
    // is gone.
    EXPECT_EQ(store.GetString("skill-0"), "{\"_levelIndex\":1}");
    EXPECT_EQ(store.GetString("skill-1"), "{\"_levelIndex\":7}");
    EXPECT_EQ(store.GetString("skill-2"), "{\"_levelIndex\":1}");
}

// Covers two kinds of bad entry: text cut off in the middle and a value of the wrong type. Each
// leaves its level at 0 without stopping the other from being read.
TEST_F(SkillsModelTest, UnreadableStoredLevelFallsBackToDefaultWithOneLineNamingTheKey) {
    Elements({0, 3});
    store.SetString("skill-0", "{\"_levelIndex\":");
    store.SetInt("skill-1", 2);  // an integer where JSON text belongs
    Engine::Log::Capture log;
    PlayerModel model = Load(0);
    EXPECT_EQ(model.GetSkill(0).levelIndex(), 0);
    EXPECT_EQ(model.GetSkill(1).levelIndex(), 0);
    // Counts lines of every level, so any further message during the load would fail too. It also
    // guards the two index accesses below.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].message.find("\"skill-0\""), std::string::npos);
    EXPECT_NE(log.lines()[1].message.find("\"skill-1\""), std::string::npos);
}

}  // namespace
}  // namespace Client
