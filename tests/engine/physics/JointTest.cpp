#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

struct JointTest : PhysicsFixture {
    // How far apart the elbow's two halves are: its anchor on each arm.
    static float ElbowGap(const Rigidbody& upper, const Rigidbody& lower) {
        return glm::distance(upper.transform().TransformPoint({0.5f, 0, 0}),
                             lower.transform().TransformPoint({-0.5f, 0, 0}));
    }

    Rigidbody* Limb(const char* name, const glm::vec3& position, SceneObject* parent = nullptr) {
        SceneObject* object = Object(name, position, Prop, parent);
        object->AddComponent<SphereCollider>()->radius(0.3f);
        return object->AddComponent<Rigidbody>();
    }
};

TEST_F(JointTest, AChainHangsFromItsAnchorAndFallsWhenLetGo) {
    // An upper and a lower arm hanging from a fixed shoulder at the origin.
    Rigidbody* upper = Limb("upper", {1, 0, 0});
    auto* shoulder = upper->sceneObject().AddComponent<CharacterJoint>();
    shoulder->anchor({-1, 0, 0});
    shoulder->swingLimit(90);
    Rigidbody* lower = Limb("lower", {2, 0, 0}, &upper->sceneObject());
    auto* elbow = lower->sceneObject().AddComponent<CharacterJoint>();
    elbow->connectedBody(upper);
    elbow->anchor({-0.5f, 0, 0});
    elbow->swingLimit(90);
    Steps(150);
    EXPECT_TRUE(shoulder->connected());
    EXPECT_TRUE(elbow->connected());
    const glm::vec3 upperAt = upper->transform().position();
    const glm::vec3 lowerAt = lower->transform().position();
    EXPECT_NEAR(glm::length(upperAt), 1, 0.05f) << "held at the shoulder";
    EXPECT_LT(upperAt.y, -0.3f) << "swung down";
    EXPECT_NEAR(ElbowGap(*upper, *lower), 0, 0.05f) << "held at the elbow";
    EXPECT_LT(lowerAt.y, upperAt.y);

    shoulder->enabled(false);
    EXPECT_FALSE(shoulder->connected());
    Steps(25);
    EXPECT_LT(upper->transform().position().y, upperAt.y - 1);
    EXPECT_NEAR(ElbowGap(*upper, *lower), 0, 0.05f);

    // A joint lets go while its connected body is away, and holds again when it is back.
    upper->enabled(false);
    EXPECT_FALSE(elbow->connected());
    upper->enabled(true);
    Steps(1);
    EXPECT_TRUE(elbow->connected());
}

TEST_F(JointTest, AnimatedRagdollComesAliveHeldTogether) {
    Ground();
    Rigidbody* upper = Limb("upper", {1, 3, 0});
    Rigidbody* lower = Limb("lower", {2, 3, 0}, &upper->sceneObject());
    auto* elbow = lower->sceneObject().AddComponent<CharacterJoint>();
    elbow->connectedBody(upper);
    elbow->anchor({-0.5f, 0, 0});
    for (Rigidbody* part : {upper, lower}) part->isKinematic(true);
    for (int i = 0; i < 20; ++i) {  // the animation carries the whole arm
        upper->transform().position({1 + 0.05f * i, 3, 0});
        Steps(1);
    }
    EXPECT_TRUE(elbow->connected());
    EXPECT_NEAR(lower->transform().position().x, 2.95f, 1e-4f);

    for (Rigidbody* part : {upper, lower}) {
        part->isKinematic(false);
        part->velocity({0, 2, 0});
    }
    Steps(100);
    for (Rigidbody* part : {upper, lower}) {
        const glm::vec3 at = part->transform().position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        EXPECT_LT(at.y, 1) << "fell to the ground";
    }
    EXPECT_NEAR(ElbowGap(*upper, *lower), 0, 0.05f);
}

// A joint acts once either of its bodies is dynamic: a limb that comes alive
// hangs from an animated one and is carried along by it.
TEST_F(JointTest, LiveLimbHangsFromAnAnimatedOne) {
    Rigidbody* upper = Limb("upper", {1, 3, 0});
    Rigidbody* lower = Limb("lower", {2, 3, 0});  // not a child: only the joint carries it
    auto* elbow = lower->sceneObject().AddComponent<CharacterJoint>();
    elbow->connectedBody(upper);
    elbow->anchor({-0.5f, 0, 0});
    elbow->swingLimit(90);
    for (Rigidbody* part : {upper, lower}) part->isKinematic(true);
    Steps(5);
    lower->isKinematic(false);
    Steps(50);
    EXPECT_LT(lower->transform().position().y, 2.9f) << "swung down";
    EXPECT_NEAR(ElbowGap(*upper, *lower), 0, 0.05f);
    for (int i = 1; i <= 25; ++i) {
        upper->transform().position({1, 3, 0.04f * i});
        Steps(1);
    }
    EXPECT_NEAR(ElbowGap(*upper, *lower), 0, 0.05f) << "carried by the animated limb";

    lower->isKinematic(true);  // both animated again: the lower limb stays where the animation puts it
    lower->transform().position({5, 5, 5});
    Steps(5);
    EXPECT_NEAR(glm::distance(lower->transform().position(), glm::vec3(5)), 0, 1e-4f);
}

}  // namespace
