/*
 * Checks rays and line segments against colliders of each shape: what is hit, at what distance and
 * with which normal, and what is passed over because of its layer, the length of the ray or a
 * start inside it. Later tests change the scene and ask again, which pins down when a change
 * becomes visible. Disabling a collider shows at once, moves are seen after SyncTransforms or the
 * next frame, and destroyed objects are checked after a frame.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

struct QueryTest : PhysicsFixture {};

// The stage finder's probe: from 0.5 above a point, 1.5 straight down, "Default" only.
struct GroundProbe {
    // Negative for a point below the ground's top; at -0.4 the probe still starts 0.1 above it.
    float height;  // of the point above the ground's top
    bool hits;
    float distance;
};

TEST_F(QueryTest, DownwardProbeFindsTheGroundOnlyWithinItsLength) {
    BoxCollider* ground = Ground();
    const LayerMask defaultOnly{world.project().GetMask({"Default"})};
    // The probe starts at height + 0.5 and reaches 1.5: from 0.9 the way down is 1.4 and it hits,
    // from 1.2 it is 1.7 and it misses.
    for (const GroundProbe& probe : {GroundProbe{0, true, 0.5f}, GroundProbe{0.9f, true, 1.4f},
                                     GroundProbe{-0.4f, true, 0.1f}, GroundProbe{1.2f, false, 0}}) {
        SCOPED_TRACE(probe.height);
        RaycastHit hit;
        const glm::vec3 origin = glm::vec3(3, probe.height, -2) + glm::vec3(0, 0.5f, 0);
        ASSERT_EQ(physics.Raycast(origin, {0, -1, 0}, hit, 1.5f, defaultOnly), probe.hits);
        // After a miss there is no hit to compare.
        if (!probe.hits) continue;
        EXPECT_EQ(hit.collider, ground);
        EXPECT_EQ(hit.sceneObject(), &ground->sceneObject());
        EXPECT_EQ(hit.transform(), &ground->transform());
        EXPECT_NEAR(hit.distance, probe.distance, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        EXPECT_NEAR(hit.point.x, 3, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    }
}

TEST_F(QueryTest, MaskSkipsNearerCollidersOfOtherLayers) {
    BoxCollider* enemy = Box("enemy", {3, 0, 0}, glm::vec3(1), Enemy);
    BoxCollider* wall = Box("wall", {6, 0, 0}, glm::vec3(1));
    RaycastHit hit;
    // The direction has length 2, yet the distance is measured in world units: the box's near face
    // is at 2.5.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {2, 0, 0}, hit));
    EXPECT_EQ(hit.collider, enemy);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // With only layer 0 in the mask the ray passes through the nearer Enemy box to the wall behind
    // it.
    ASSERT_TRUE(physics.Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, hit, 100, Mask(0)));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Mask(Prop)));
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 2.4f)) << "shorter than the way to the first box";
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
}

TEST_F(QueryTest, LinecastReportsTheFirstSurfaceOnTheSegment) {
    Box("near", {3, 0, 0}, glm::vec3(1));
    BoxCollider* far = Box("far", {6, 0, 0}, glm::vec3(1));
    RaycastHit hit;
    EXPECT_FALSE(physics.Linecast({0, 0, 0}, {2.4f, 0, 0}, hit));
    // The segment runs from x = 9 towards the origin, so the box at 6 comes first. It is met on
    // its right face at 6.5, after 2.5, with the normal pointing back along +x.
    ASSERT_TRUE(physics.Linecast({9, 0, 0}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, 1, 1e-4f);
    EXPECT_FALSE(physics.Linecast({1, 0, 0}, {1, 0, 0}, hit)) << "an empty segment";
}

TEST_F(QueryTest, RayFromInsideAColliderSkipsIt) {
    Box("around", {0, 0, 0}, glm::vec3(2));
    BoxCollider* beyond = Box("beyond", {5, 0, 0}, glm::vec3(1));
    RaycastHit hit;
    // The start lies inside the first box. The ray neither reports it at distance 0 nor stops at
    // its far side, but goes on to the next collider.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, beyond);
}

// Every kind of shape, placed at x = 5 and hit from the origin along +x.
TEST_F(QueryTest, EachShapeIsHitOnItsSurfaceWithTheObjectsScaleAndCenter) {
    // The expected value is the distance from x = 0 to the shape's nearest surface.
    struct Case {
        const char* name;
        Collider* collider;
        float expected;
    };
    SceneObject* scaled = Object("scaled", {5, 0, 0});
    // Doubles the width of the unit box, so its face moves from 4.5 to 4.
    scaled->transform().localScale({2, 1, 1});
    auto* box = scaled->AddComponent<BoxCollider>();  // 2 wide
    SceneObject* sphereObject = Object("sphere", {5, 10, 0});
    auto* sphere = sphereObject->AddComponent<SphereCollider>();
    sphere->radius(1.5f);
    SceneObject* capsuleObject = Object("capsule", {5, 20, 0});
    auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
    capsule->direction(0);  // lying along x: tips at 5 ± 2
    capsule->height(4);
    SceneObject* offsetObject = Object("offset", {5, 30, 0});
    auto* offset = offsetObject->AddComponent<BoxCollider>();
    // The box moves against its object: centred at x = 4, its face is at 3.5.
    offset->center({-1, 0, 0});
    SceneObject* floor = Object("mesh", {5, 40, 0});
    auto* mesh = floor->AddComponent<MeshCollider>();
    // The three corners lie in the object's plane x = -0.5, so the wall stands at x = 4.5 in the
    // world.
    mesh->SetMesh({{-0.5f, -1, -1}, {-0.5f, 1, -1}, {-0.5f, 0, 1}}, {0, 1, 2});  // a wall facing -x
    for (const Case& c : {Case{"scaled box", box, 4}, Case{"sphere", sphere, 3.5f}, Case{"capsule", capsule, 3},
                          Case{"box with center", offset, 3.5f}, Case{"mesh", mesh, 4.5f}}) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The objects stand 10 apart in y and the ray takes its height from the collider, so each
        // ray can meet only its own shape.
        const float y = c.collider->transform().position().y;
        ASSERT_TRUE(physics.Raycast({0, y, 0}, {1, 0, 0}, hit, 20));
        EXPECT_EQ(hit.collider, c.collider);
        EXPECT_NEAR(hit.distance, c.expected, 2e-3f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    }
}

TEST_F(QueryTest, BadMeshLeavesTheColliderEmpty) {
    auto* mesh = Object("mesh", {0, 0, 0})->AddComponent<MeshCollider>();
    // Index 5 is out of range for three vertices. The mesh is refused without a crash, and the
    // ray, which would pass through the triangle's middle, finds nothing.
    mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 5});
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, -1, 0}, hit));
}

TEST_F(QueryTest, MovedStaticCollidersAreFoundWhereTheyNowStand) {
    BoxCollider* box = Box("box", {5, 0, 0}, glm::vec3(1));
    box->transform().position({0, 0, 5});
    RaycastHit hit;
    // Hands over moves made outside a frame, so the queries below see the box at its new place
    // without a step.
    physics.SyncTransforms();
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 10));
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));

    box->transform().position({0, 0, -5});  // moved during a frame: seen from the next one
    Steps(1);
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, -1}, hit, 10));
    box->sceneObject().layer(Enemy);
    Steps(1);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}, hit, 10, Mask(0)));
    // Now 6 long around z = -5, the box reaches from -8 to -2, so the distance is 2. No step is
    // made: a new size counts at once.
    box->size({1, 1, 6});
    // The comma casts the ray first and then reads the distance it stored in hit.
    EXPECT_NEAR((physics.Raycast({0, 0, 0}, {0, 0, -1}, hit, 10), hit.distance), 2, 1e-3f);
}

// Bounds of colliders that do not move by themselves are renewed only when
// their placement is handed over: moving an ancestor must hand it over.
TEST_F(QueryTest, CollidersUnderAMovedAncestorAreFoundWhereItTookThem) {
    SceneObject* root = Object("root", {0, 0, 0});
    SceneObject* middle = Object("middle", {0, 0, 0}, 0, root);
    // The part has a kinematic body and the post below has none, so both ways of following a moved
    // ancestor are covered.
    auto* part = Object("part", {5, 0, 0}, Enemy, middle)->AddComponent<Rigidbody>();
    part->isKinematic(true);
    part->sceneObject().AddComponent<BoxCollider>();
    BoxCollider* post = Box("post", {0, 0, 5}, glm::vec3(1), 0, middle);
    Steps(2);
    RaycastHit hit;
    // Falling 2 for each 1 along x, the ray from y = 10 reaches y = 0 at x = 5, where the part
    // stands.
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {1, -2, 0}, hit, 20, Mask(Enemy)));
    EXPECT_EQ(hit.rigidbody(), part);

    root->transform().position({0, 0, -20});
    middle->transform().localRotation(Math::Euler(0, 90, 0));  // the part to (0, 0, -25), the post to (5, 0, -20)
    // Repeated because the new placement must also hold in later steps, when nothing moves any
    // more.
    for (int step = 0; step < 3; ++step) {
        Steps(1);
        EXPECT_FALSE(physics.Raycast({0, 10, 0}, {1, -2, 0}, hit, 20, Mask(Enemy))) << step;
        ASSERT_TRUE(physics.Raycast({0, 10, -25}, {0, -1, 0}, hit, 20)) << step;
        EXPECT_EQ(hit.rigidbody(), part);
        ASSERT_TRUE(physics.Raycast({5, 10, -20}, {0, -1, 0}, hit, 20)) << step;
        EXPECT_EQ(hit.collider, post);
    }
}

TEST_F(QueryTest, DisabledAndDestroyedCollidersAreGone) {
    BoxCollider* box = Box("box", {5, 0, 0}, glm::vec3(1));
    RaycastHit hit;
    // Switching a collider off or on needs no step to show in queries, while the destroyed object
    // below is looked for only after a frame.
    box->enabled(false);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit));
    box->enabled(true);
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit));
    world.Destroy(&box->sceneObject());
    Steps(1);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit));
}

TEST_F(QueryTest, PartsOfABodyAreReportedAsThemselves) {
    SceneObject* root = Object("enemy", {5, 0, 0}, Enemy);
    auto* body = root->AddComponent<Rigidbody>();
    body->isKinematic(true);
    auto* torso = root->AddComponent<BoxCollider>();
    SceneObject* head = Object("head", {5, 2, 0}, Enemy, root);
    auto* skull = head->AddComponent<SphereCollider>();
    RaycastHit hit;
    // At y = 2 the ray passes above the torso and meets the head's sphere of radius 0.5 at x =
    // 4.5. The hit names that collider, but the body is the one on the root.
    ASSERT_TRUE(physics.Raycast({0, 2, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, skull);
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, torso);
    head->layer(Prop);  // a part's own layer decides, not the body's
    // No step lies between the new layer and this ray, so the change of layer counts at once here.
    EXPECT_FALSE(physics.Raycast({0, 2, 0}, {1, 0, 0}, hit, 20, Mask(Enemy)));
}

}  // namespace
