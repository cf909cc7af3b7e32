/*
 * Bakes meshes straight from box geometry, without a world, and queries them for paths and nearby
 * points. The cases fix what callers may rely on: paths keep the agent's radius from walls, an
 * unreachable goal still yields a partial path, and ends off the mesh yield none. They also cover
 * which boxes can be stood on and how a bake with no result reports its reason.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshBuilder.h"

namespace Engine {
namespace {

constexpr float Pi = 3.14159265f;

// A 20 x 20 floor, top at y = 0, with an optional wall across its middle
// from x = -5 to x = 5 (so paths from z < 0 to z > 0 go round one end).
NavMeshGeometry Floor(bool wall) {
    NavMeshGeometry geometry;
    // Boxes are given by centre and half extents: a centre at -0.5 with a half height of 0.5 puts
    // the top at 0.
    geometry.AddBox({0, -0.5f, 0}, {10, 0.5f, 10});
    if (wall) geometry.AddBox({0, 1, 0}, {5, 1, 0.25f});
    return geometry;
}

TEST(NavMeshBuilderTest, PathGoesRoundAWallAndKeepsTheAgentRadiusFromIt) {
    auto mesh = NavMeshBuilder().Build(Floor(true));
    ASSERT_TRUE(mesh);
    NavMeshPath path;
    ASSERT_TRUE(mesh->FindPath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPath::Status::Complete);
    EXPECT_NEAR(path.corners.front().z, -5, 0.01f);
    EXPECT_NEAR(path.corners.back().z, 5, 0.01f);
    // Round the wall's end: at least twice the distance to (5.5, 0).
    EXPECT_GT(path.Length(), 2 * std::hypot(5.5f, 5.0f) - 0.2f);
    EXPECT_LT(path.Length(), 17.0f);
    for (const glm::vec3& corner : path.corners) {
        // Half the wall's thickness plus the radius is 0.25 + 0.5 = 0.75; corners within that band
        // must lie beyond the wall's end.
        if (std::abs(corner.z) < 0.75f) {
            EXPECT_GE(std::abs(corner.x), 5.0f + 0.5f - 0.01f) << corner.x;
        }
    }
}

TEST(NavMeshBuilderTest, UnreachableGoalGivesPartialPathAndOffMeshEndsGiveNone) {
    NavMeshGeometry geometry = Floor(false);
    // It spans x from 25 to 35, leaving a gap of 15 after the floor's edge at 10.
    geometry.AddBox({30, -0.5f, 0}, {5, 0.5f, 5});  // an island
    auto mesh = NavMeshBuilder().Build(geometry);
    ASSERT_TRUE(mesh);
    NavMeshPath path;
    // FindPath returns true for a partial path too, so a caller that needs to arrive must check
    // the status.
    ASSERT_TRUE(mesh->FindPath({0, 0, 0}, {30, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPath::Status::Partial);
    EXPECT_NEAR(path.corners.back().x, 10 - 0.5f, 0.3f);  // the floor's edge, less the radius

    EXPECT_FALSE(mesh->FindPath({0, 0, 0}, {0, 0, 60}, path));
    EXPECT_EQ(path.status, NavMeshPath::Status::Invalid);
    // The same path object held corners from the search before; a failed search must clear them.
    EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshBuilderTest, BoxTopsAreWalkableWhateverTheRotationUnlessFlaggedBlocking) {
    struct Case {
        const char* name;
        glm::quat rotation;
        glm::vec3 halfExtents;
        bool walkable;
        bool standOnTop;
    };
    // Quaternions are written w first, so {1, 0, 0, 0} is no rotation. The box on its side has its
    // half extent of 1 turned onto the vertical axis, so all four tops lie at y = 2.
    const Case cases[] = {
        {"upright", {1, 0, 0, 0}, {4, 1, 4}, true, true},
        {"upside down", glm::angleAxis(Pi, glm::vec3(1, 0, 0)), {4, 1, 4}, true, true},
        {"on its side", glm::angleAxis(Pi / 2, glm::vec3(0, 0, 1)), {1, 4, 4}, true, true},
        {"blocking", {1, 0, 0, 0}, {4, 1, 4}, false, false},
    };
    for (const Case& c : cases) {
        NavMeshGeometry geometry = Floor(false);
        geometry.AddBox({0, 1, 0}, c.halfExtents, c.rotation, c.walkable);
        auto mesh = NavMeshBuilder().Build(geometry);
        ASSERT_TRUE(mesh) << c.name;
        glm::vec3 hit;
        // A reach of 0.5 around y = 2 cannot touch the floor at 0, so a hit means the box's top.
        EXPECT_EQ(mesh->SamplePosition({0, 2, 0}, 0.5f, hit), c.standOnTop) << c.name;
        // Blocking or not, the box is never walked through.
        EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 0.5f, hit)) << c.name;
    }
}

TEST(NavMeshBuilderTest, NothingToStandOnBakesNoMesh) {
    NavMeshBuilder builder;
    EXPECT_FALSE(builder.Build(NavMeshGeometry{}));
    EXPECT_FALSE(builder.error().empty());

    NavMeshGeometry blocking;
    // The same floor as in the other tests, but flagged as not walkable: there is geometry, yet
    // nothing to stand on.
    blocking.AddBox({0, -0.5f, 0}, {10, 0.5f, 10}, {1, 0, 0, 0}, false);
    EXPECT_FALSE(builder.Build(blocking));
    EXPECT_EQ(builder.error(), "nothing walkable");
}

}  // namespace
}  // namespace Engine
