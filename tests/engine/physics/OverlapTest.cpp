/*
 * Checks which colliders a sphere query reports, how often and in what order, and whether ray,
 * line and sphere queries see triggers. The sphere tests use the fixture's world. The trigger test
 * builds one world per setting, since the choice is read from the project.
 */
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

struct OverlapTest : PhysicsFixture {};

TEST_F(OverlapTest, ReportsEveryColliderOnceInCreationOrder) {
    // A character with three colliders in range, made out of hierarchy order.
    SceneObject* enemy = Object("enemy", {2, 0, 0}, Enemy);
    SceneObject* legs = Object("legs", {2, -1, 0}, Enemy, enemy);
    auto* legsCapsule = legs->AddComponent<CapsuleCollider>();
    auto* torso = enemy->AddComponent<BoxCollider>();
    auto* head = Object("head", {2, 1.2f, 0}, Enemy, enemy)->AddComponent<SphereCollider>();
    Box("far", {10, 0, 0}, glm::vec3(1), Enemy);
    Box("other layer", {1, 0, 0}, glm::vec3(1), Prop);

    // The order in which the colliders were added, not that of the hierarchy: the legs come before
    // their parent's torso.
    const std::vector<Collider*> expected{legsCapsule, torso, head};
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 3, Mask(Enemy)), expected);
    std::vector<Collider*> reused;
    reused.reserve(8);
    // The overload that fills a caller's vector has to agree with the one that returns a new
    // vector.
    physics.OverlapSphere({0, 0, 0}, 3, reused, Mask(Enemy));
    EXPECT_EQ(reused, expected);
    // Without a mask the Prop box at x = 1 counts too, making four. The far box starts at 9.5,
    // outside the radius of 3.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 3).size(), 4u);
}

TEST_F(OverlapTest, CountsOnlyCollidersThatReachIntoTheSphere) {
    Box("just outside", {3.51f, 0, 0}, glm::vec3(1));    // nearest face at 3.01
    auto* inside = Box("just inside", {0, 3.49f, 0}, glm::vec3(1));  // nearest face at 2.99
    // Lies wholly within the sphere, so no surface of the two crosses, yet it counts.
    auto* around = Box("around the centre", {0, 0, 0}, glm::vec3(0.2f));
    // The centre is 5 away and the radius 2.1, so the ball's nearest point is at 2.9, just within
    // 3.
    auto* ball = Object("ball", {0, 0, -5}, 0)->AddComponent<SphereCollider>();
    ball->radius(2.1f);
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 3), (std::vector<Collider*>{inside, around, ball}));
    // A negative radius finds nothing, not even the box around the centre.
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, -1).empty());
}

TEST_F(OverlapTest, AMeshTouchedByManyTrianglesIsReportedOnce) {
    auto* floor = Object("floor", {0, 0, 0})->AddComponent<MeshCollider>();
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    for (int z = 0; z <= 4; ++z)
        for (int x = 0; x <= 4; ++x) vertices.push_back({x - 2.0f, 0, z - 2.0f});
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) {
            // Vertices lie in rows of five, so a + 5 is the neighbour in the next row. Cell 0
            // becomes the triangles 0, 5, 1 and 1, 5, 6.
            const int a = z * 5 + x;
            triangles.insert(triangles.end(), {a, a + 5, a + 1, a + 1, a + 5, a + 6});
        }
    floor->SetMesh(vertices, triangles);
    // From 0.5 above the floor a radius of 1.5 cuts a circle of about 1.41 out of it, which
    // touches many of the 32 triangles.
    EXPECT_EQ(physics.OverlapSphere({0, 0.5f, 0}, 1.5f), (std::vector<Collider*>{floor}));
}

// The project's setting, with its default, for every kind of query.
TEST(TriggerQueryTest, ProjectSettingDecidesWhetherQueriesReportTriggers) {
    struct Case {
        nlohmann::json physics;
        bool reportsTriggers;
    };
    for (const Case& c : {Case{nlohmann::json::object(), true}, Case{{{"queriesHitTriggers", true}}, true},
                          Case{{{"queriesHitTriggers", false}}, false}}) {
        SCOPED_TRACE(c.physics.dump());
        World world(PhysicsTestProject(c.physics));
        auto& physics = world.System<PhysicsWorld>();
        SceneObject* zone = world.CreateObject("zone");
        auto* trigger = zone->AddComponent<BoxCollider>();
        trigger->isTrigger(true);
        SceneObject* wallObject = world.CreateObject("wall");
        wallObject->transform().position({3, 0, 0});
        auto* wall = wallObject->AddComponent<BoxCollider>();

        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast({-5, 0, 0}, {1, 0, 0}, hit));
        // The trigger around the origin lies in front of the wall at x = 3. When triggers are
        // skipped the ray must go on to the wall, not miss.
        EXPECT_EQ(hit.collider, c.reportsTriggers ? static_cast<Collider*>(trigger) : wall);
        ASSERT_TRUE(physics.Linecast({-5, 0, 0}, {5, 0, 0}, hit));
        EXPECT_EQ(hit.collider, c.reportsTriggers ? static_cast<Collider*>(trigger) : wall);
        // The wall's nearest face is at 2.5, beyond the radius of 1, so only the trigger can be
        // counted.
        EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1).size(), c.reportsTriggers ? 1u : 0u);
    }
}

}  // namespace
