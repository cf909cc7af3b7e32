/*
 * Checks how a parent of several stages finds its way among them: the next stage by child order,
 * and the stage under a position by probing for ground colliders. The fixture builds the row in
 * its constructor, and position lookups go through a helper that brings physics up to date first.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/stages/Stage.h"
#include "game/stages/StagesParent.h"

namespace {

using Client::Stages::Stage;
using Client::Stages::StagesParent;

// Three stages in a row; each has a ground box whose top lies at y = 0.
struct StagesParentTest : ::testing::Test {
    Engine::World world;
    StagesParent* parent = world.CreateObject("Stages")->AddComponent<StagesParent>();
    std::vector<Stage*> stages;

    StagesParentTest() {
        world.project().SetLayer(8, "Props");
        for (int i = 0; i < 3; ++i) {
            Engine::SceneObject* object = world.CreateObject("Stage" + std::to_string(i), &parent->transform());
            // Stages stand at x = 0, 20 and 40 with ground 10 wide, so the second covers 15 to 25
            // and x = 10 falls in a gap.
            object->transform().position({i * 20.0f, 0, 0});
            stages.push_back(object->AddComponent<Stage>());
            Ground(&object->transform(), 0);
        }
    }
    Engine::SceneObject* Ground(Engine::Transform* under, int layer) {
        Engine::SceneObject* ground = world.CreateObject("Ground", under);
        ground->layer(layer);
        // The box is 1 high, so a centre at -0.5 puts its top at 0.
        ground->transform().localPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->size({10, 1, 10});
        return ground;
    }
    Stage* Find(glm::vec3 position) {
        // No frame runs between moving an object and asking, so the colliders must be synchronised
        // by hand or the query would see old positions.
        world.System<Engine::PhysicsWorld>().SyncTransforms();
        return parent->FindStage(position);
    }
};

TEST_F(StagesParentTest, NextStageByChildOrder) {
    EXPECT_EQ(parent->Count(), 3);
    EXPECT_EQ(parent->GetNext(stages[0]), stages[1]);
    EXPECT_EQ(parent->GetNext(stages[1]), stages[2]);
    EXPECT_EQ(parent->GetNext(stages[2]), nullptr);
    EXPECT_EQ(stages[0]->GetNextState(), stages[1]);
    EXPECT_EQ(stages[2]->GetNextState(), nullptr);
    EXPECT_THROW(parent->GetStage(3), std::out_of_range);
}

TEST_F(StagesParentTest, GroundProbeReachesHalfAboveAndOneBelow) {
    struct Case {
        float height;  // of the position above the ground's top
        bool found;
    } cases[] = {{1.2f, false}, {0.9f, true}, {0.0f, true}, {-0.4f, true}};
    // The probe runs from 0.5 above the position to 1 below it. From 1.2 it ends at 0.2, short of
    // the ground; from 0.9 it ends at -0.1 and hits; from -0.4 it starts at 0.1, still above the
    // top.
    for (const Case& c : cases)
        EXPECT_EQ(Find({20, c.height, 0}), c.found ? stages[1] : nullptr) << "height " << c.height;
    EXPECT_EQ(Find({10, 0, 0}), nullptr) << "between the stages";
}

TEST_F(StagesParentTest, GroundMustBeOnDefaultAndBelowAStage) {
    Engine::SceneObject* loose = Ground(nullptr, 0);
    loose->transform().position({100, -0.5f, 0});
    EXPECT_EQ(Find({100, 0, 0}), nullptr) << "no stage above the collider";

    // A loose prop on another layer above stage 2's ground does not hide it...
    Engine::SceneObject* prop = Ground(nullptr, 8);
    // The prop spans -0.3 to 0.7 in height and the probe below starts at 0.9, so it would meet the
    // prop before the ground if it took in that layer.
    prop->transform().position({40, 0.2f, 0});
    EXPECT_EQ(Find({40, 0.4f, 0}), stages[2]);
    // ...and a stage whose only ground is on another layer is not found.
    stages[0]->sceneObject().child(0)->layer(8);
    EXPECT_EQ(Find({0, 0, 0}), nullptr);
}

}  // namespace
