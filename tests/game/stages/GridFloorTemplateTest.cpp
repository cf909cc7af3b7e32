#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/runtime/GameRuntime.h"
#include "game/stages/PlatformsCreator.h"
#include "game/stages/Stage.h"
#include "game/stages/StagesParent.h"

namespace {

// The shipped grid floor, generated on a stage the way a level holds it:
// every tile is ground the stage is found on, and the tiles meet edge to edge.
TEST(GridFloorTemplateTest, GeneratedTilesAreTheGroundOfTheirStage) {
    Quarn::SceneLinkRegistrator::ClearForTests();
    Engine::World world;
    Client::RegisterTypes();
    auto& content = world.System<Engine::Content>();
    content.Open(SPELLPATH_SOURCE_DIR "/content");
    Client::SetUpWorld(world);

    auto* stages = world.CreateObject("Stages")->AddComponent<Client::Stages::StagesParent>();
    Engine::SceneObject* stage = world.CreateObject("Stage0", &stages->transform());
    stage->AddComponent<Client::Stages::Stage>();
    Engine::SceneObject* floor =
        world.Instantiate(*content.LoadTemplate("templates/stages/grid-floor.json"), &stage->transform());
    floor->transform().position({-1.5f, -0.2f, -1});  // tiles' tops at y = 0
    world.CreateObject("Tiles", &floor->transform());
    auto* creator = floor->GetComponent<PlatformsCreator>();
    creator->platformSize({2, 3});
    creator->Generate();
    ASSERT_EQ(creator->holder()->childCount(), 6);
    world.System<Engine::PhysicsWorld>().SyncTransforms();

    // Tile centres and the seams between them.
    for (float x : {-1.5f, 0.0f, 1.5f})
        for (float z : {-1.0f, 0.5f, 2.0f, 3.5f, 5.0f})
            EXPECT_EQ(stages->FindStage({x, 0, z}), stage->GetComponent<Client::Stages::Stage>()) << x << " " << z;
    Quarn::SceneLinkRegistrator::ClearForTests();
}

}  // namespace
