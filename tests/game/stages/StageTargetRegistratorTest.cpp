/*
 * Follows an enemy's registrator as it finds its stage, adds the enemy's look-at point to the
 * player's targets and later swaps it for a temporary look point. The stage is reached through the
 * linked StagesParent, and the search happens when the registrator is switched on. The tests flip
 * enabled, move the enemy between calls and read the stage's target list, running frames where a
 * change takes effect later.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/stages/Stage.h"
#include "game/stages/StagePlayerLookPoint.h"
#include "game/stages/StageTargetRegistrator.h"
#include "game/stages/StagesParent.h"
#include "support/AuthoredField.h"

namespace {

using Client::Stages::Stage;
using Client::Stages::StageTargetRegistrator;

// One stage with a ground box (top at y = 0) and an enemy whose
// registrator is woken the way its owner does it.
struct StageTargetRegistratorTest : ::testing::Test {
    Engine::World world;
    Client::Stages::StagesParent* parent = world.CreateObject("Stages")->AddComponent<Client::Stages::StagesParent>();
    Stage* stage;
    Engine::SceneObject* enemy = world.CreateObject("Enemy");
    Engine::Transform* lookAt = &world.CreateObject("LookAt", &enemy->transform())->transform();
    // A plain member and not a component, so the world does not wake it; the constructor calls
    // Awake itself.
    StageTargetRegistrator registrator;

    StageTargetRegistratorTest() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        // The parent is linked before the registrator wakes, so that it can be found from then on.
        Quarn::SceneLinkRegistrator::AddLink(parent);
        Engine::SceneObject* object = world.CreateObject("Stage", &parent->transform());
        stage = object->AddComponent<Stage>();
        Engine::SceneObject* ground = world.CreateObject("Ground", &object->transform());
        ground->transform().position({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->size({10, 1, 10});
        world.System<Engine::PhysicsWorld>().SyncTransforms();

        // The tag goes on the look-at point, the object that is registered as a target, and the
        // stage reports an enemy among its targets while it is there.
        lookAt->sceneObject().tag("Enemy");
        lookAt->localPosition({0, 1.5f, 0});
        auto* shared = enemy->AddComponent<SharedObject>();
        shared->AddInterLink(&enemy->transform());
        // The look-at point is set before Awake, as an authored value would already be in place by
        // then.
        TestSupport::AuthoredField<Engine::Ref<Engine::Transform>>(registrator, "_playerLookAtPoint") = lookAt;
        registrator.Awake(*shared);
    }
    ~StageTargetRegistratorTest() override { Quarn::SceneLinkRegistrator::ClearForTests(); }
};

TEST_F(StageTargetRegistratorTest, OnRegistersTheLookAtPointOffLeavesALookPoint) {
    EXPECT_FALSE(registrator.IsPlayerOnStage());
    registrator.enabled(true);
    EXPECT_EQ(registrator.stage(), stage);
    EXPECT_EQ(stage->PlayerTargets_Count(), 1);
    EXPECT_TRUE(stage->PlayerTargets_HasEnemy());
    // Knowing the stage is not enough: the answer turns true when the stage itself is marked as
    // holding the player.
    EXPECT_FALSE(registrator.IsPlayerOnStage());
    stage->isPlayerOnStage(true);
    EXPECT_TRUE(registrator.IsPlayerOnStage());

    // The enemy moves before it is switched off. The look point left behind must stand where the
    // look-at point is now, at (2, 0, 0) plus the local (0, 1.5, 0), and not where it was
    // registered.
    enemy->transform().position({2, 0, 0});
    registrator.enabled(false);
    EXPECT_EQ(stage->PlayerTargets_Count(), 0) << "empty for the rest of the frame";
    // The enemy's target goes at once, but its replacement joins the list with the next frame. It
    // is a look point, so the stage no longer reports an enemy.
    world.Frame(0.1f);
    ASSERT_EQ(stage->PlayerTargets_Count(), 1);
    EXPECT_FALSE(stage->PlayerTargets_HasEnemy());
    Engine::Transform* left = stage->PlayerTargets_GetMeleeTarget({0, 0, 0});
    EXPECT_EQ(left->position(), glm::vec3(2, 1.5f, 0));
    EXPECT_EQ(left->sceneObject().GetComponent<Client::Stages::StagePlayerLookPoint>()->priority(), 10);
    // Another ten frames of 0.1 s make one second, by which time the look point has gone from the
    // list.
    for (int i = 0; i < 10; ++i) world.Frame(0.1f);
    EXPECT_EQ(stage->PlayerTargets_Count(), 0);
}

TEST_F(StageTargetRegistratorTest, WithoutAStageNothingIsRegisteredAndTheSearchIsNotRepeated) {
    // At 3 above the ground's top no stage is found. The registrator still counts as on, with a
    // null stage, and answers that the player is not on it.
    enemy->transform().position({0, 3, 0});
    registrator.enabled(true);
    EXPECT_EQ(registrator.stage(), nullptr);
    EXPECT_TRUE(registrator.enabled());
    stage->isPlayerOnStage(true);
    EXPECT_FALSE(registrator.IsPlayerOnStage());

    // Back on the ground, where a new search would succeed, so a null stage after the next call
    // proves that none was made.
    enemy->transform().position({0, 0, 0});
    registrator.enabled(true);  // already on: no second search
    EXPECT_EQ(registrator.stage(), nullptr);
    EXPECT_EQ(stage->PlayerTargets_Count(), 0);

    // Switching off must cope with the null stage: there is no target to take out and no place for
    // a look point.
    registrator.enabled(false);
    world.Frame(0.1f);
    EXPECT_EQ(stage->PlayerTargets_Count(), 0) << "no look point is left";
}

}  // namespace
