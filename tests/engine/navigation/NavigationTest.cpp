/*
 * Tests how navigation is fed by the rest of the engine: colliders from a loaded scene and
 * settings from the project. The fixture installs a scene reader that builds a level from its
 * fields, so a test sets those first, then loads the scene, then asks whether the floor can be
 * crossed. The last test needs no scene and checks that settings are read from the project and
 * that a wrong one is reported by its place.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

// A level read by the scene reader: a 30 x 30 floor on "Default" and, across
// its middle, boxes that block the way only when they are baked.
struct NavigationSceneTest : ::testing::Test {
    NavigationSceneTest() : world(MakeProject()) {
        // The reader looks at walls and withAgent when a scene is loaded, not when it is
        // installed, so one world can load differing levels under the same name.
        world.sceneReader([this](World& w, const std::string&) {
            std::vector<std::unique_ptr<SceneObject>> roots;
            auto floor = w.CreateDetached("floor");
            floor->transform().position({0, -0.5f, 0});
            // Collider sizes are full sizes, unlike the half extents of AddStaticBox: 30 x 30
            // across and 1 thick, with the top at y = 0.
            floor->AddComponent<BoxCollider>()->size({30, 1, 30});
            roots.push_back(std::move(floor));
            for (const Wall& wall : walls) roots.push_back(MakeWall(w, wall));
            if (withAgent) {
                auto enemy = w.CreateDetached("enemy");
                enemy->transform().position({0, 0, -10});
                enemy->AddComponent<NavMeshAgent>()->enabled(false);  // as an enemy waits for the player
                roots.push_back(std::move(enemy));
            }
            return roots;
        });
    }

    static Project MakeProject() {
        Project project;
        project.SetLayer(4, "Water");
        // Layer 4 is named above but not listed here, so what lies on it stays out of the bake.
        project.SetSection("navigation", {{"walkableLayers", {"Default"}}});
        return project;
    }

    enum class Kind { Plain, OtherLayer, Trigger, Body, Mesh };
    struct Wall {
        Kind kind;
        float z;
    };

    static std::unique_ptr<SceneObject> MakeWall(World& w, const Wall& wall) {
        auto object = w.CreateDetached("wall");
        object->transform().position({0, 1, wall.z});
        // If the bake ignored the scale, the walls would still span the floor; the doubled width
        // only makes them overhang it.
        object->transform().localScale({2, 1, 1});  // colliders scale with their object
        if (wall.kind == Kind::Mesh) {
            // A vertical sheet: both of its faces block.
            object->AddComponent<MeshCollider>()->SetMesh({{-15, -1, 0}, {15, -1, 0}, {15, 1, 0}, {-15, 1, 0}},
                                                          {0, 1, 2, 0, 2, 3});
            return object;
        }
        auto* box = object->AddComponent<BoxCollider>();
        box->size({30, 2, 0.5f});  // 60 wide after scaling: the whole floor
        if (wall.kind == Kind::OtherLayer) object->layer(4);
        if (wall.kind == Kind::Trigger) box->isTrigger(true);
        // Kinematic, and still left out of the bake: belonging to a body is what counts, not
        // whether physics moves it.
        if (wall.kind == Kind::Body) object->AddComponent<Rigidbody>()->isKinematic(true);
        return object;
    }

    bool Crossable() {
        NavMeshPath path;
        const NavMesh* mesh = world.System<Navigation>().navMesh();
        // The status has to be checked as well, because a blocked way can still give a partial
        // path that ends at the wall.
        return mesh && mesh->FindPath({0, 0, -10}, {0, 0, 10}, path) && path.status == NavMeshPath::Status::Complete;
    }

    std::vector<Wall> walls;
    bool withAgent = false;
    // Declared last, so it is destroyed first, while the fields its scene reader refers to still
    // exist.
    World world;
};

TEST_F(NavigationSceneTest, LoadingASceneBakesItsWalkableStaticColliders) {
    struct Case {
        const char* name;
        Kind kind;
        bool blocks;
    };
    const Case cases[] = {
        {"static box", Kind::Plain, true},
        {"static triangle mesh", Kind::Mesh, true},
        {"box on a layer not walkable", Kind::OtherLayer, false},
        {"trigger", Kind::Trigger, false},
        {"part of a body", Kind::Body, false},
    };
    for (const Case& c : cases) {
        // One wall at z = 0, between the two ends that Crossable() tries to join.
        walls = {{c.kind, 0}};
        world.LoadSceneNow("level");
        EXPECT_EQ(Crossable(), !c.blocks) << c.name;
    }
}

TEST_F(NavigationSceneTest, EachSceneLoadBakesAnew) {
    // Creates the system before the first load, so both loads happen with navigation already there
    // and the second has an earlier mesh to replace.
    world.System<Navigation>();
    walls = {{Kind::Plain, 0}};
    world.LoadSceneNow("level");
    EXPECT_FALSE(Crossable());
    walls = {};
    world.LoadSceneNow("level");
    EXPECT_TRUE(Crossable());
}

TEST_F(NavigationSceneTest, ASceneWithDisabledAgentsBakesAsItLoads) {
    withAgent = true;
    world.LoadSceneNow("level");
    // FindSystem only looks the system up, so finding it shows that the load created it, even
    // though the scene's one agent is disabled.
    ASSERT_TRUE(world.FindSystem<Navigation>());
    EXPECT_TRUE(world.FindSystem<Navigation>()->navMesh());

    auto* agent = world.Find("enemy")->GetComponent<NavMeshAgent>();
    agent->enabled(true);
    agent->SetDestination({0, 0, 10});
    world.Frame(1 / 60.0f);
    EXPECT_FALSE(agent->pathPending());
    // From z = -10 to 10 with no wall between is 20, and a single frame suffices because the mesh
    // was baked during the load.
    EXPECT_NEAR(agent->remainingDistance(), 20, 0.3f);
}

TEST(NavigationSettingsTest, ReadsTheProjectSectionAndNamesAWrongField) {
    Project project;
    project.SetSection("navigation", {{"cellSize", 0.3}, {"agentRadius", 0.4}, {"walkableLayers", {"Ground"}}});
    World world(project);
    const NavMeshSettings& settings = world.System<Navigation>().settings();
    EXPECT_FLOAT_EQ(settings.cellSize, 0.3f);
    EXPECT_FLOAT_EQ(settings.agentRadius, 0.4f);
    EXPECT_EQ(settings.walkableLayers, std::vector<std::string>{"Ground"});

    project.SetSection("navigation", {{"cellSize", "fine"}});
    // Building the world does not read the section; the error comes when the system is first asked
    // for, inside the try.
    World broken(project);
    try {
        broken.System<Navigation>();
        FAIL() << "no error";
    } catch (const ContentError& error) {
        // The pointer names the section and the field, so a content author can find the wrong
        // value.
        EXPECT_EQ(error.pointer(), "/navigation/cellSize");
    }
}

}  // namespace
}  // namespace Engine
