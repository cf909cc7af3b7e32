/*
 * Checks the engine's geometry: rotations from Euler angles, world and local placement through
 * parents, sibling order, curves and random ranges. Expected values are small cases worked out by
 * hand and compared within a tolerance. Rotations are mostly compared by what they do to a vector,
 * since different angles or quaternions can stand for the same turn. The placement tests read
 * positions between moves on purpose, so that a stale stored matrix would be noticed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace {

// Compares each axis separately, so a failure names the axis. The tolerance of 1e-4 leaves room
// for the rounding of chained float rotations.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MathTest, EulerIsZThenXThenYAboutFixedAxes) {
    // z first: the x axis turns to y; then x: unchanged; then y by 90: stays y.
    ExpectNear(Engine::Math::Euler(0, 90, 90) * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    // y 90 turns forward to right.
    ExpectNear(Engine::Math::Euler(0, 90, 0) * Engine::Math::Forward, glm::vec3(1, 0, 0));
    // x 90 turns forward down.
    ExpectNear(Engine::Math::Euler(90, 0, 0) * Engine::Math::Forward, glm::vec3(0, -1, 0));
    // The angles read back may differ from those put in, such as -10 for 350, so the round trip
    // compares the turned vectors instead.
    for (glm::vec3 angles : {glm::vec3(10, 20, 30), glm::vec3(350, 100, 5), glm::vec3(45, 270, 180)}) {
        glm::quat q = Engine::Math::Euler(angles);
        ExpectNear(Engine::Math::Euler(Engine::Math::EulerAngles(q)) * glm::vec3(1, 2, 3), q * glm::vec3(1, 2, 3));
    }
}

TEST(MathTest, InterpolationFactorIsClamped) {
    glm::quat a(1, 0, 0, 0), b = Engine::Math::Euler(0, 90, 0);
    // A factor of 2 counts as 1 and ends at b; the -1 below counts as 0 and stays at a. Neither
    // goes past the ends.
    ExpectNear(Engine::Math::Nlerp(a, b, 2.0f) * Engine::Math::Forward, b * Engine::Math::Forward);
    ExpectNear(Engine::Math::Slerp(a, b, -1.0f) * Engine::Math::Forward, Engine::Math::Forward);
    ExpectNear(Engine::Math::LookRotation(glm::vec3(1, 0, 0)) * Engine::Math::Forward, glm::vec3(1, 0, 0));
}

TEST(TransformTest, WorldAndLocalConversionsThroughParents) {
    Engine::World world;
    Engine::SceneObject* parent = world.CreateObject("parent");
    parent->transform().position(glm::vec3(10, 0, 0));
    parent->transform().rotation(Engine::Math::Euler(0, 90, 0));
    parent->transform().localScale(glm::vec3(2));
    Engine::SceneObject* child = world.CreateObject("child", &parent->transform());
    child->transform().localPosition(glm::vec3(0, 0, 1));
    // The local point (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0)
    // and moved by the parent to (12, 0, 0).
    ExpectNear(child->transform().position(), glm::vec3(12, 0, 0));
    ExpectNear(child->transform().forward(), glm::vec3(1, 0, 0));
    ExpectNear(parent->transform().InverseTransformPoint(glm::vec3(12, 0, 0)), glm::vec3(0, 0, 1));

    // With true the world placement is kept, so the local values take over what the parent gave;
    // the scale of 2 therefore stays visible below.
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), glm::vec3(12, 0, 0));
    ExpectNear(child->transform().lossyScale(), glm::vec3(2));
    EXPECT_EQ(parent->childCount(), 0);
}

// World matrices are kept between reads: each read must still see every
// move of any ancestor and a new parent.
TEST(TransformTest, WorldPlacementFollowsAncestorsAfterEachRead) {
    Engine::World world;
    Engine::SceneObject* root = world.CreateObject("root");
    Engine::SceneObject* middle = world.CreateObject("middle", &root->transform());
    Engine::SceneObject* leaf = world.CreateObject("leaf", &middle->transform());
    Engine::SceneObject* other = world.CreateObject("other");
    other->transform().position(glm::vec3(0, 5, 0));
    leaf->transform().localPosition(glm::vec3(1, 0, 0));
    // This read makes the world matrix be computed before the root moves; without it the next
    // check could not reveal a stale one.
    ExpectNear(leaf->transform().position(), glm::vec3(1, 0, 0));
    root->transform().position(glm::vec3(0, 0, 3));
    ExpectNear(leaf->transform().position(), glm::vec3(1, 0, 3));
    middle->transform().localRotation(Engine::Math::Euler(0, 90, 0));
    // 90 degrees about y turn the leaf's offset (1, 0, 0) to (0, 0, -1), and the root adds (0, 0,
    // 3).
    ExpectNear(leaf->transform().position(), glm::vec3(0, 0, 2));
    ExpectNear(middle->transform().position(), glm::vec3(0, 0, 3));  // the parent keeps its own
    // With false the local values are kept, so the branch jumps to its new parent: (0, 5, 0) plus
    // the turned offset (0, 0, -1).
    middle->transform().SetParent(&other->transform(), false);
    ExpectNear(leaf->transform().position(), glm::vec3(0, 5, -1));
    root->transform().position(glm::vec3(9, 9, 9));
    ExpectNear(leaf->transform().position(), glm::vec3(0, 5, -1));  // the old chain no longer moves it
}

TEST(TransformTest, SiblingIndexReadAndWrite) {
    Engine::World world;
    Engine::SceneObject* parent = world.CreateObject("p");
    Engine::SceneObject* a = world.CreateObject("a", &parent->transform());
    Engine::SceneObject* b = world.CreateObject("b", &parent->transform());
    EXPECT_EQ(b->siblingIndex(), 1);
    // Writing the index moves the child within its parent and shifts the others: b goes first and
    // a becomes number 1.
    b->siblingIndex(0);
    EXPECT_EQ(parent->child(0), b);
    EXPECT_EQ(a->siblingIndex(), 1);
    EXPECT_EQ(parent->Find("a"), a);
}

TEST(CurveTest, EaseInOutIsSmoothstepAndHoldsEnds) {
    Engine::Curve curve = Engine::Curve::EaseInOut();
    // For example, t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(curve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f);
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(2), 1);
    // NaN fails every comparison, so a plain range check would let it through; the curve must
    // answer with its start value.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 0);
}

TEST(RandomTest, RangesAndDisc) {
    Engine::Random random(7);
    for (int i = 0; i < 1000; ++i) {
        float f = random.Range(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
        // The integer range leaves out its upper bound, so the result can index an array of four;
        // the float range above may touch both ends.
        int n = random.Range(4);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 4);
        EXPECT_LE(glm::length(random.InsideUnitCircle()), 1.0f);
    }
    float noise = Engine::Random::PerlinNoise(3.3f, 7.1f);
    EXPECT_GE(noise, 0.0f);
    EXPECT_LE(noise, 1.0f);
}

}  // namespace
