/*
 * Checks how rigid bodies move when a world is stepped 0.02 s at a time, and which body a collider
 * belongs to as bodies are added and removed. A test places its objects through the fixture,
 * advances them with Steps, then compares velocities and positions with values worked out by hand.
 * Thruster and Carrier act from FixedUpdate, so their forces and moves arrive inside a step
 * instead of between frames. The layer test builds worlds of its own, because the ignored pairs
 * come from the project a world is made with.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

// Adds a force every physics step, as a thrown box adds its own gravity.
struct Thruster : Component {
    glm::vec3 force{0};
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force); }
};

// Carries its object along x every physics step, as a script's FixedUpdate may.
struct Carrier : Component {
    // At 0.02 s a step, 0.1 per step is a speed of 5, which the parented kinematic test expects as
    // the body's velocity.
    void FixedUpdate() override { transform().Translate({0.1f, 0, 0}, true); }
};

struct BodyTest : PhysicsFixture {
    // The box keeps its default size, 1 on each side, which is why a box at rest on the ground is
    // expected at y = 0.5. The body is dynamic until a test calls isKinematic(true).
    Rigidbody* Body(const char* name, const glm::vec3& position, int layer = 0) {
        SceneObject* object = Object(name, position, layer);
        object->AddComponent<BoxCollider>();
        return object->AddComponent<Rigidbody>();
    }
};

TEST_F(BodyTest, PlainForceAcceleratesByForceOverMass) {
    for (float mass : {1.0f, 4.0f}) {
        SCOPED_TRACE(mass);
        // Both boxes stay in the fixture's world, so they are placed at x = 10 and x = 40 to keep
        // them from touching.
        Rigidbody* body = Body("box", {mass * 10, 0, 0});
        body->useGravity(false);
        body->mass(mass);
        auto* thruster = body->sceneObject().AddComponent<Thruster>();
        Steps(1);  // physics-step calls begin after Start
        // Set only after the first step, so exactly 50 steps feel the force. They last one second,
        // which gives a velocity of 8 for mass 1 and 2 for mass 4.
        thruster->force = {0, 0, 8};
        Steps(50);
        EXPECT_NEAR(body->velocity().z, 8 / mass, 1e-3f);
        // Semi-implicit Euler: the sum of 1..50 steps of (a dt) dt.
        EXPECT_NEAR(body->transform().position().z, 8 / mass * 0.02f * 0.02f * 1275, 1e-3f);
        thruster->enabled(false);
        Steps(5);
        EXPECT_NEAR(body->velocity().z, 8 / mass, 1e-3f) << "forces last one step";
    }
}

TEST_F(BodyTest, GravityDragAndTheirSwitches) {
    Rigidbody* falling = Body("falling", {0, 0, 0});
    Rigidbody* floating = Body("floating", {5, 0, 0});
    floating->useGravity(false);
    Rigidbody* slowed = Body("slowed", {10, 0, 0});
    slowed->useGravity(false);
    slowed->drag(2);
    slowed->velocity({0, 0, 10});
    Steps(25);
    // 25 steps are half a second, so the speed is 4.905. The fall is 9.81 * 0.02 * 0.02 * 325,
    // about 1.28, hence the bound of -1 below.
    EXPECT_NEAR(falling->velocity().y, -9.81f * 0.5f, 1e-3f);
    EXPECT_LT(falling->transform().position().y, -1);
    EXPECT_EQ(floating->transform().position(), glm::vec3(5, 0, 0));
    // Drag divides the velocity by 1 + drag * dt each step: 10 / 1.04^25 is about 3.75.
    EXPECT_NEAR(slowed->velocity().z, 10 / std::pow(1 + 2 * 0.02f, 25.0f), 1e-3f);

    // Changed while the body is falling: the new gravity must reach existing bodies, so the speed
    // gained so far stays constant.
    physics.gravity({0, 0, 0});
    const glm::vec3 velocity = falling->velocity();
    Steps(5);
    EXPECT_NEAR(glm::distance(falling->velocity(), velocity), 0, 1e-4f);
}

TEST_F(BodyTest, BodiesComeToRestOnTheGroundAndWakeWhenPushed) {
    Ground();
    Rigidbody* box = Body("box", {0, 2, 0});
    Rigidbody* lost = Body("lost", {50, 0, 0});  // nothing below it
    // In half a second the box falls about 1.28 of the 1.5 between it and its resting height, so
    // it is still in the air and must be awake.
    Steps(25);
    EXPECT_FALSE(box->IsSleeping());
    Steps(250);
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
    EXPECT_FALSE(lost->IsSleeping());

    // Setting a velocity has to wake the body at once, before any step; otherwise the next step
    // would leave it where it sleeps. One step at speed 3 moves it about 0.06.
    box->velocity({3, 0, 0});
    EXPECT_FALSE(box->IsSleeping());
    Steps(1);
    EXPECT_GT(box->transform().position().x, 0.01f);
    Steps(250);
    ASSERT_TRUE(box->IsSleeping());
    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
    // A zero force must not send the body back to sleep: after WakeUp it stays awake for at least
    // the next step, though it lies still.
    box->AddForce({0, 0, 0});
    Steps(1);
    EXPECT_FALSE(box->IsSleeping());
}

TEST_F(BodyTest, DynamicBodiesDriveTheirObjectsAndFollowMovesByCode) {
    Rigidbody* body = Body("box", {0, 0, 0});
    body->useGravity(false);
    body->angularDrag(0);
    body->velocity({1, 0, 0});
    body->angularVelocity({0, 1, 0});
    // 0.2 s at speed 1 gives 0.2 along x, and the same time at 1 radian per second gives a turn of
    // 0.2.
    Steps(10);
    EXPECT_NEAR(body->transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(glm::angle(body->transform().rotation()), 0.2f, 1e-3f);
    EXPECT_EQ(body->position(), body->transform().position());

    body->transform().position({0, 5, 0});  // a teleport by code keeps the motion
    // The velocity of 1 survives the teleport, so x runs from 0 to 0.2 again while y stays at the
    // new height.
    Steps(10);
    EXPECT_NEAR(body->transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(body->transform().position().y, 5, 1e-4f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsObjectThenFallsFromRestWhenSwitched) {
    Ground();
    Rigidbody* part = Body("arm", {0, 3, 0});
    part->isKinematic(true);
    Steps(10);
    EXPECT_EQ(part->transform().position(), glm::vec3(0, 3, 0));
    part->transform().position({4, 5, 0});  // animated
    // The step hands the object's new placement to the physics world, so the ray then finds the
    // body at x = 4.
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({4, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody(), part);
    part->velocity({1, 0, 0});
    Steps(1);
    EXPECT_EQ(part->transform().position(), glm::vec3(4, 5, 0)) << "a kinematic body ignores velocities";
    part->transform().position({4, 6, 0});
    Steps(1);
    // Rising 1 in a single step of 0.02 s is a speed of about 50; the test asks only for a clearly
    // upward one.
    EXPECT_GT(part->velocity().y, 1) << "how fast it was moved";

    // As a ragdoll comes alive: dynamic, drag, then a launch velocity.
    part->isKinematic(false);
    // The speed derived from the last animated move is dropped on the switch. If it were kept, the
    // part would shoot upwards as it comes alive.
    EXPECT_EQ(part->velocity(), glm::vec3(0));
    part->drag(1);
    part->velocity({0, 0, 3});
    EXPECT_EQ(part->velocity(), glm::vec3(0, 0, 3));
    Steps(1);
    // Drag 1 divides the velocity by 1.02 before the move, so the first step covers about 0.0588
    // and not 0.06.
    EXPECT_NEAR(part->transform().position().z, 3 * 0.02f / 1.02f, 1e-4f);
    EXPECT_NEAR(part->transform().position().x, 4, 1e-4f);
    EXPECT_LT(part->transform().position().y, 6);
    // Drag limits the forward travel to about 3, so the part comes down well inside the ground's
    // edge at 10.
    Steps(200);
    EXPECT_NEAR(part->transform().position().y, 0.5f, 0.05f) << "landed on the ground";
}

// A move made in FixedUpdate, after the frame's start handed placements
// over, still reaches the step it was made for, also through a parent.
TEST_F(BodyTest, KinematicBodyMovedByItsParentDuringTheStepIsPlacedForThatStep) {
    SceneObject* carrier = Object("carrier", {0, 0, 0});
    carrier->AddComponent<Carrier>();
    SceneObject* arm = Object("arm", {0, 2, 0}, 0, carrier);
    arm->AddComponent<BoxCollider>();
    auto* part = arm->AddComponent<Rigidbody>();
    part->isKinematic(true);
    // This step lets the Carrier start; the loop then checks steps in which its FixedUpdate runs.
    Steps(1);
    for (int step = 0; step < 3; ++step) {
        Steps(1);
        // The body must stand where its object stands in the same step, not one step behind, which
        // would show here as a gap of 0.1.
        EXPECT_NEAR(part->position().x, arm->transform().position().x, 1e-5f) << step;
        EXPECT_NEAR(part->velocity().x, 0.1f / 0.02f, 1e-3f) << step;
    }
}

TEST_F(BodyTest, BodiesOfLayersTheProjectKeepsApartPassThroughEachOther) {
    struct Case {
        nlohmann::json physics;
        bool stopsOnTheLower;
    };
    for (const Case& c : {Case{nlohmann::json::object(), true}, Case{nlohmann::json::parse(R"({"ignore": [["Enemy", "Enemy"]]})"), false}}) {
        SCOPED_TRACE(c.physics.dump());
        // Hides the fixture's world, whose physics section is empty. Steps would drive that other
        // world, so the loop below calls Frame on this one.
        World world(PhysicsTestProject(c.physics));
        auto make = [&](const glm::vec3& position, bool kinematic) {
            SceneObject* object = world.CreateObject("box");
            object->transform().position(position);
            object->layer(Enemy);
            object->AddComponent<BoxCollider>();
            auto* body = object->AddComponent<Rigidbody>();
            body->isKinematic(kinematic);
            return body;
        };
        make({0, 0, 0}, true);
        Rigidbody* upper = make({0, 2, 0}, false);
        for (int i = 0; i < 100; ++i) world.Frame(0.02f);
        // Two boxes of size 1 stacked with the lower centred at 0 put the upper centre at 1.
        // Falling freely for two seconds it would drop almost 20.
        if (c.stopsOnTheLower) EXPECT_NEAR(upper->transform().position().y, 1, 0.05f);
        else EXPECT_LT(upper->transform().position().y, -5);
    }
}

TEST_F(BodyTest, PartsMoveBetweenBodiesAsBodiesComeAndGo) {
    // A thrown box: one body over the whole, pieces as children.
    SceneObject* crate = Object("crate", {0, 10, 0});
    auto* shell = crate->AddComponent<BoxCollider>();
    shell->isTrigger(true);
    auto* crateBody = crate->AddComponent<Rigidbody>();
    crateBody->useGravity(false);
    BoxCollider* left = Box("left", {-1, 10, 0}, glm::vec3(0.5f), 0, crate);
    BoxCollider* right = Box("right", {1, 10, 0}, glm::vec3(0.5f), 0, crate);
    // Neither piece has a body of its own, so each collider belongs to the one on its parent, as
    // the trigger on the crate itself does.
    EXPECT_EQ(left->attachedRigidbody(), crateBody);
    EXPECT_EQ(shell->attachedRigidbody(), crateBody);

    // Falling apart: the box's body goes, each piece gets its own.
    world.Destroy(crateBody);
    auto* leftBody = left->sceneObject().AddComponent<Rigidbody>();
    leftBody->velocity({-1, 0, 0});
    // A body on the collider's own object wins over one further up, and does so at once, without a
    // step.
    EXPECT_EQ(left->attachedRigidbody(), leftBody);
    // Destroy takes effect with the next frame, so a piece without its own body still belongs to
    // the crate's until then.
    EXPECT_EQ(right->attachedRigidbody(), crateBody);
    Steps(1);
    EXPECT_EQ(shell->attachedRigidbody(), nullptr);
    EXPECT_EQ(right->attachedRigidbody(), nullptr);
    auto* rightBody = right->sceneObject().AddComponent<Rigidbody>();
    EXPECT_EQ(right->attachedRigidbody(), rightBody);
    Steps(25);
    EXPECT_EQ(crate->transform().position(), glm::vec3(0, 10, 0)) << "the rest of the box stays";
    // Left has moved for 26 steps at speed 1, to about -1.52. Right has fallen for 25 steps, to
    // about 8.72.
    EXPECT_LT(left->transform().position().x, -1.4f);
    EXPECT_LT(right->transform().position().y, 9);

    const glm::vec3 leftAt = left->transform().position();
    RaycastHit hit;
    // The top of the piece is 2.75 below the ray's start, within its 3.5. The same ray is cast
    // again below to show that the collider went with its object.
    ASSERT_TRUE(physics.Raycast(leftAt + glm::vec3(0, 3, 0), {0, -1, 0}, hit, 3.5f));
    world.Destroy(&left->sceneObject());
    Steps(1);
    EXPECT_FALSE(physics.Raycast(leftAt + glm::vec3(0, 3, 0), {0, -1, 0}, hit, 3.5f));
}

TEST_F(BodyTest, ValuesSetBeforeTheBodyIsEnabledAreKept) {
    auto detached = world.CreateDetached("coin");
    detached->AddComponent<SphereCollider>();
    auto* coin = detached->AddComponent<Rigidbody>();
    coin->useGravity(false);
    // The object is in no world yet, so the component itself has to hold the value and hand it
    // over when the object is attached.
    coin->velocity({0, 2, 0});
    EXPECT_EQ(coin->velocity(), glm::vec3(0, 2, 0));
    // Ownership moves to the world, while the coin pointer stays valid and is used afterwards.
    world.Attach(std::move(detached));
    Steps(10);
    // 10 steps of 0.02 s at speed 2.
    EXPECT_NEAR(coin->transform().position().y, 0.4f, 1e-4f);
}

}  // namespace
