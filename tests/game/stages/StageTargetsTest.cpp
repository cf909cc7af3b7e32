/*
 * Exercises the list of player targets that a stage keeps: how the melee target is picked from it,
 * how entries are removed, when it reports an enemy, and how a timed look point enters and leaves
 * it. The first tests fill the list by hand with bare objects on the x axis. The look point tests
 * create a component that joins by itself, so there the list also changes as world frames run or
 * the component is destroyed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/stages/Stage.h"
#include "game/stages/StagePlayerLookPoint.h"

namespace {

using Client::Stages::Stage;

struct StageTargetsTest : ::testing::Test {
    Engine::World world;
    Stage* stage = world.CreateObject("Stage")->AddComponent<Stage>();

    // A target object at distance `x` from the origin along +x.
    Engine::Transform* Point(float x, const std::string& tag = "Untagged") {
        // A new object is made on every call, so two calls with the same distance give different
        // transforms. The removal test relies on that.
        Engine::SceneObject* object = world.CreateObject("Target");
        object->transform().position({x, 0, 0});
        object->tag(tag);
        return &object->transform();
    }
};

struct TargetCase {
    const char* what;
    std::vector<std::pair<int, float>> targets;  // priority, distance, in adding order
    int expected;                                // index of the winner, -1 for none
};

TEST_F(StageTargetsTest, LookTargetChoice) {
    const std::vector<TargetCase> cases = {
        {"empty list", {}, -1},
        {"priority beats distance", {{5, 2}, {5, 8}, {10, 20}}, 2},
        {"nearest among equal priorities", {{5, 8}, {5, 2}}, 1},
        {"first added among equally near", {{5, 3}, {5, 3}}, 0},
        {"a later higher priority wins over a nearer one", {{10, 9}, {5, 1}, {11, 30}}, 2},
        {"the lowest priority is still a target", {{INT_MIN, 4}}, 0},
    };
    for (const TargetCase& c : cases) {
        // A fresh stage per case keeps the targets of earlier cases, which stay in the world, out
        // of this choice.
        Stage* local = world.CreateObject(c.what)->AddComponent<Stage>();
        std::vector<Engine::Transform*> points;
        for (auto [priority, distance] : c.targets) {
            points.push_back(Point(distance));
            local->PlayerTargets_Add({priority, points.back()});
        }
        // `points` runs parallel to `c.targets`, so the expected index picks the transform itself;
        // -1 stands for a null result.
        Engine::Transform* expected = c.expected < 0 ? nullptr : points[c.expected];
        EXPECT_EQ(local->PlayerTargets_GetMeleeTarget({0, 0, 0}), expected) << c.what;
    }
}

TEST_F(StageTargetsTest, DeleteRemovesOneEqualEntry) {
    Engine::Transform* point = Point(1);
    stage->PlayerTargets_Add({5, point});
    stage->PlayerTargets_Add({5, point});
    stage->PlayerTargets_Del({5, point});
    EXPECT_EQ(stage->PlayerTargets_Count(), 1);
    // Equality needs both the priority and the object.
    stage->PlayerTargets_Del({10, point});
    // Same priority and same place as the stored entry but another object, so nothing may be
    // removed.
    stage->PlayerTargets_Del({5, Point(1)});
    EXPECT_EQ(stage->PlayerTargets_Count(), 1);
    stage->PlayerTargets_Del({5, point});
    EXPECT_EQ(stage->PlayerTargets_Count(), 0);
}

TEST_F(StageTargetsTest, OnlyEnemyTaggedTargetsCountAsEnemies) {
    EXPECT_FALSE(stage->PlayerTargets_HasEnemy());
    stage->CreatePLayerLookPoint({0, 0, 0}, 1.0f, 10);
    // The look point joins during this frame, so the next check already runs on a list that is not
    // empty.
    world.Frame(0.1f);
    stage->PlayerTargets_Add({5, Point(2, "Player")});
    EXPECT_FALSE(stage->PlayerTargets_HasEnemy());
    stage->PlayerTargets_Add({5, Point(3, "Enemy")});
    EXPECT_TRUE(stage->PlayerTargets_HasEnemy());
}

TEST_F(StageTargetsTest, PlayerPointsOutsideTheListAreAnIndexFault) {
    EXPECT_THROW(stage->GetPlayerPoint(0), std::out_of_range);
    EXPECT_THROW(stage->GetPlayerPointDirection(-1), std::out_of_range);
}

struct LookPointTest : StageTargetsTest {
    Client::Stages::StagePlayerLookPoint* point = stage->CreatePLayerLookPoint({1, 2, 3}, 1.0f, 10);
    // Tests false once the object is destroyed, which lets the tests watch its end without
    // touching `point`.
    Engine::Ref<Engine::SceneObject> object = &point->sceneObject();
};

TEST_F(LookPointTest, JoinsOnItsFirstFrameAndLeavesAfterItsLifetime) {
    EXPECT_EQ(object->name(), "StagePlayerLookPoint");
    EXPECT_EQ(object->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(object->transform().parent(), nullptr);
    EXPECT_EQ(stage->PlayerTargets_Count(), 0);

    world.Frame(0.1f);  // first frame: joins, countdown starts
    ASSERT_EQ(stage->PlayerTargets_Count(), 1);
    EXPECT_EQ(stage->PlayerTargets_GetMeleeTarget({0, 0, 0}), &object->transform());

    // The joining frame does not count towards the lifetime: nine more frames make 0.9 s, and the
    // tenth reaches the 1 s given at creation.
    for (int i = 0; i < 9; ++i) world.Frame(0.1f);
    EXPECT_EQ(stage->PlayerTargets_Count(), 1) << "0.9 s after the first frame";
    world.Frame(0.1f);
    EXPECT_EQ(stage->PlayerTargets_Count(), 0);
    EXPECT_FALSE(object);
}

TEST_F(LookPointTest, EarlyDestroyLeavesAtOnceAndOnlyOnce) {
    world.Frame(0.1f);
    Engine::Transform* other = Point(5);
    // Equal in priority to the look point but farther off: 5 against about 3.74 for (1, 2, 3). It
    // can win below only if the look point has really left.
    stage->PlayerTargets_Add({10, other});
    point->Destroy();
    EXPECT_EQ(stage->PlayerTargets_Count(), 1);
    // Two seconds outlast the 1 s lifetime, so a second removal at its end would show in the
    // count.
    for (int i = 0; i < 20; ++i) world.Frame(0.1f);
    EXPECT_FALSE(object);
    ASSERT_EQ(stage->PlayerTargets_Count(), 1);
    EXPECT_EQ(stage->PlayerTargets_GetMeleeTarget({0, 0, 0}), other);
}

}  // namespace
