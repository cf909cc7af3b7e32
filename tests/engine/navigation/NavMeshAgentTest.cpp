/*
 * Drives agents through a stepped world and checks where they end up and what they report on the
 * way. Most tests follow one pattern: build a NavWorld, which bakes its mesh at once, place
 * agents, set destinations, run frames, then compare positions. A destination is answered in a
 * later frame, so the tests tell apart the pending, found, failed and reset states, each with its
 * own remaining distance. The rest cover avoidance, stopping, disabling, moving an agent by code
 * and a full crowd.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavWorld.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

// Distance on the ground plane. Height is left out because an agent's y may differ slightly from
// the floor's, which would blur the tight limits used below.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

TEST(NavMeshAgentTest, WalksRoundAWallToItsDestination) {
    NavWorld nav(true);
    NavMeshAgent* agent = nav.Agent({0, 0, -5});
    const glm::vec3 goal(0, 0, 5);
    agent->SetDestination(goal);
    for (int frame = 0; frame < 60 * 10; ++frame) {
        nav.world.Frame(NavWorld::Step);
        glm::vec3 at = agent->transform().position();
        // The wall fills x from -5 to 5 and z from -0.25 to 0.25. Checking each frame matters,
        // since an agent that cut straight through would still reach the goal.
        ASSERT_FALSE(std::abs(at.x) < 5 && std::abs(at.z) < 0.25f) << "through the wall at frame " << frame;
    }
    EXPECT_LT(Flat(agent->transform().position(), goal), 0.2f);
    EXPECT_NEAR(agent->transform().position().y, 0, 0.11f);  // stands on the floor
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(agent->remainingDistance(), 0.2f);
    EXPECT_LT(glm::length(agent->velocity()), 0.1f);
}

// How a pursuing enemy reads its agent: wait while the path is pending, then
// compare the remaining distance with its reach.
TEST(NavMeshAgentTest, PathIsPendingInTheFrameItIsAskedForThenMeasuresThePathLeft) {
    NavWorld nav(true);
    NavMeshAgent* agent = nav.Agent({0, 0, -5});
    nav.Run(0.1f);
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), Infinity);  // never "within reach" before a path exists

    // One frame is enough for the search to run, after which the path and its length can be read.
    nav.world.Frame(NavWorld::Step);
    ASSERT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    NavMeshPath path;
    ASSERT_TRUE(nav.world.System<Navigation>().navMesh()->FindPath(agent->nextPosition(), {0, 0, 5}, path));
    EXPECT_NEAR(agent->remainingDistance(), path.Length(), 0.3f);
    // Passing the wall's end at x = 5.5, half a unit clear of it, takes about 2 * hypot(5.5, 5) =
    // 14.9, so 12 lies between that and the straight line.
    EXPECT_GT(agent->remainingDistance(), 12.0f);  // round the wall, not the straight 10

    float last = agent->remainingDistance();
    while (agent->remainingDistance() >= 3.0f) {
        nav.world.Frame(NavWorld::Step);
        // The distance left may grow by 0.05 from one frame to the next, which leaves room for
        // steering but not for walking away from the goal.
        ASSERT_LE(agent->remainingDistance(), last + 0.05f);
        last = agent->remainingDistance();
    }
    // In reach: the enemy clears the path and the agent brakes to a halt where it is.
    EXPECT_GT(Flat(agent->transform().position(), {0, 0, 5}), 2.5f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    // After a reset the distance is 0, not Infinity as for a pending or failed path, so a reach
    // test has to look at hasPath() as well.
    EXPECT_EQ(agent->remainingDistance(), 0);
    nav.Run(1);
    EXPECT_LT(glm::length(agent->velocity()), 0.01f);
    // The agent was more than 2.5 away when the path was cleared; the lower limit allows up to a
    // unit for braking.
    EXPECT_GT(Flat(agent->transform().position(), {0, 0, 5}), 1.5f);
}

TEST(NavMeshAgentTest, DestinationsThatCannotBeWalkedToFailAtOnce) {
    struct Case {
        const char* name;
        glm::vec3 agentAt, goal;
    };
    // The floor ends at 15 on each side, so a z of 100 is well off the mesh, once for the goal and
    // once for the agent.
    const Case cases[] = {
        {"goal far off the mesh", {0, 0, 0}, {0, 0, 100}},
        {"agent off the mesh", {0, 0, 100}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        NavWorld nav;
        NavMeshAgent* agent = nav.Agent(c.agentAt);
        agent->SetDestination(c.goal);
        nav.Run(0.5f);
        EXPECT_FALSE(agent->pathPending()) << c.name;
        EXPECT_FALSE(agent->hasPath()) << c.name;
        // A failed search keeps the distance at Infinity, so an unreachable goal never looks like
        // an arrival.
        EXPECT_EQ(agent->remainingDistance(), Infinity) << c.name;
        EXPECT_LT(Flat(agent->transform().position(), c.agentAt), 0.01f) << c.name;
    }
}

TEST(NavMeshAgentTest, AskingBeforeTheFirstBakeWaitsForIt) {
    // A plain World is used because NavWorld bakes in its constructor, which would leave nothing
    // to wait for.
    World world;
    world.System<Navigation>().AddStaticBox({0, -0.5f, 0}, {15, 0.5f, 15});
    SceneObject* object = world.CreateObject("agent");
    auto* agent = object->AddComponent<NavMeshAgent>();
    agent->SetDestination({5, 0, 0});
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), Infinity);
    world.Frame(NavWorld::Step);  // bakes, then searches
    EXPECT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 5, 0.2f);
}

TEST(NavMeshAgentTest, DisablingStopsItWhereItIsAndDropsThePath) {
    NavWorld nav;
    NavMeshAgent* agent = nav.Agent({-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    nav.Run(1);
    agent->enabled(false);
    const glm::vec3 stoppedAt = agent->transform().position();
    // Having moved at least one unit from x = -10 shows that the agent was stopped in mid-walk,
    // not before it set off.
    EXPECT_GT(stoppedAt.x, -9.0f);
    nav.Run(1);
    // Compared exactly: a disabled agent must not be moved at all, not even by a little drift.
    EXPECT_EQ(agent->transform().position(), stoppedAt);
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));

    agent->enabled(true);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    nav.Run(1);
    EXPECT_LT(Flat(agent->transform().position(), stoppedAt), 0.01f);  // the old path is gone
    agent->SetDestination({0, 0, 5});
    nav.Run(4);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 5}), 0.2f);
}

TEST(NavMeshAgentTest, AgentsWalkingAtEachOtherPassWithoutOverlapping) {
    NavWorld nav;
    NavMeshAgent* a = nav.Agent({-6, 0, 0}, "a");
    NavMeshAgent* b = nav.Agent({6, 0, 0}, "b");
    a->SetDestination({6, 0, 0});
    b->SetDestination({-6, 0, 0});
    // Larger than any distance on the 30 x 30 floor, so the first frame replaces it.
    float closest = 100;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        nav.world.Frame(NavWorld::Step);
        // The smallest gap over the whole walk is kept, because the end positions would not show
        // an overlap in the middle.
        closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
    }
    EXPECT_GT(closest, 0.8f);  // two radii of 0.5, give or take the steering
    EXPECT_LT(Flat(a->transform().position(), {6, 0, 0}), 0.3f);
    EXPECT_LT(Flat(b->transform().position(), {-6, 0, 0}), 0.3f);
}

// A walker steers round one that stands without a path; the one standing
// holds its place instead of stepping aside.
TEST(NavMeshAgentTest, WalkerPassesOneStandingWithoutOverlapping) {
    NavWorld nav;
    NavMeshAgent* walker = nav.Agent({-6, 0, 0}, "walker");
    // Only 0.1 off the walker's straight line, so the walker has to leave that line to get by.
    NavMeshAgent* standing = nav.Agent({0, 0, 0.1f}, "standing");
    walker->SetDestination({6, 0, 0});
    nav.world.Frame(NavWorld::Step);
    // Recorded after one frame, so that settling onto the mesh is not mistaken for being pushed
    // aside.
    const glm::vec3 stoodAt = standing->transform().position();
    float closest = 100;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        nav.world.Frame(NavWorld::Step);
        closest = std::min(closest, Flat(walker->transform().position(), standing->transform().position()));
    }
    EXPECT_GT(closest, 0.8f);
    EXPECT_LT(Flat(walker->transform().position(), {6, 0, 0}), 0.3f);
    EXPECT_LT(Flat(standing->transform().position(), stoodAt), 0.3f);
}

TEST(NavMeshAgentTest, TurnsToFaceItsWayOnlyWithUpdateRotation) {
    for (bool turn : {true, false}) {
        NavWorld nav;
        NavMeshAgent* agent = nav.Agent({0, 0, 0});
        agent->updateRotation(turn);
        agent->SetDestination({10, 0, 0});
        nav.Run(2);
        glm::vec3 forward = agent->transform().forward();
        if (turn) {
            EXPECT_GT(forward.x, 0.99f);
        } else {
            // The agent starts out facing +Z and walks along +X, so without turning its forward
            // stays on Z although it moves sideways.
            EXPECT_GT(forward.z, 0.999f);
        }
    }
}

TEST(NavMeshAgentTest, StopsShortByItsStoppingDistanceAndHoldsWhenStopped) {
    NavWorld nav;
    NavMeshAgent* agent = nav.Agent({-10, 0, 0});
    agent->stoppingDistance(2);
    agent->SetDestination({10, 0, 0});
    nav.Run(8);
    float left = Flat(agent->transform().position(), {10, 0, 0});
    EXPECT_GT(left, 1.2f);
    EXPECT_LT(left, 2.05f);
    EXPECT_LT(glm::length(agent->velocity()), 0.01f);

    // With no stopping distance left the agent would walk on to the goal, so if it stays put,
    // isStopped is what holds it.
    agent->stoppingDistance(0);
    agent->isStopped(true);
    nav.Run(1);
    EXPECT_NEAR(Flat(agent->transform().position(), {10, 0, 0}), left, 0.01f);
    EXPECT_TRUE(agent->hasPath());
    // The path was kept while stopped, so walking resumes without a new SetDestination.
    agent->isStopped(false);
    nav.Run(2);
    EXPECT_LT(Flat(agent->transform().position(), {10, 0, 0}), 0.2f);
}

TEST(NavMeshAgentTest, MovingTheTransformByCodePlacesItAnewKeepingItsDestination) {
    NavWorld nav(true);
    NavMeshAgent* agent = nav.Agent({0, 0, -5});
    agent->SetDestination({0, 0, 5});
    nav.Run(0.5f);
    agent->transform().position({-8, 0, 8});
    nav.world.Frame(NavWorld::Step);
    // One frame after the jump the agent's own position has followed the transform instead of
    // pulling the object back to the old place.
    EXPECT_LT(Flat(agent->nextPosition(), {-8, 0, 8}), 0.2f);
    nav.Run(6);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 5}), 0.2f);
}

TEST(NavMeshAgentTest, MoreAgentsThanTheCrowdHoldsAllWalk) {
    Project project;
    // Room for two agents in the crowd, while three are created below.
    project.SetSection("navigation", {{"maxAgents", 2}});
    NavWorld nav(false, project);
    std::vector<NavMeshAgent*> agents;
    // The lanes lie at z = -4, 0 and 4, far enough apart that the agents do not need to avoid each
    // other.
    for (int i = 0; i < 3; ++i) agents.push_back(nav.Agent({-10, 0, -4.0f + 4 * i}));
    for (int i = 0; i < 3; ++i) agents[i]->SetDestination({10, 0, -4.0f + 4 * i});
    nav.Run(8);
    for (int i = 0; i < 3; ++i) EXPECT_LT(Flat(agents[i]->transform().position(), {10, 0, -4.0f + 4 * i}), 0.3f) << i;
}

}  // namespace
}  // namespace Engine
