/*
 * Reads a small scene from JSON, attaches it to the world and copies one of its characters, then
 * checks that colliders, bodies and joints work the same in the original and the copy. Both are
 * first probed while kinematic, where positions are exact, and are then made dynamic and left to
 * fall.
 */
#include "PhysicsFixture.h"
#include "engine/data/Content.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

struct ContentTest : PhysicsFixture {};

// Components read from a scene by their registered names and authored fields,
// then copied as a template is.
TEST_F(ContentTest, AuthoredCollidersBodiesAndJointsWorkAndCopy) {
    // The scene names its components by strings such as "Engine::BoxCollider", so the types are
    // registered before it is read.
    RegisterPhysicsTypes();
    auto trees = world.System<Content>().ReadSceneJson(nlohmann::json::parse(R"({"objects": [
        {"name": "ground", "position": [0, -0.5, 0],
         "components": [{"type": "Engine::BoxCollider", "_size": [20, 1, 20]}]},
        {"name": "enemy", "layer": 6, "position": [0, 3, 0], "components": [
            {"type": "Engine::Rigidbody", "id": "torso", "_isKinematic": true, "_mass": 2, "_drag": 0.5},
            {"type": "Engine::CapsuleCollider", "_radius": 0.3, "_height": 1.6, "_direction": 1}],
         "children": [{"name": "head", "layer": 6, "position": [0, 1.2, 0], "components": [
            {"type": "Engine::Rigidbody", "_isKinematic": true},
            {"type": "Engine::SphereCollider", "_radius": 0.25, "_center": [0, 0.1, 0], "_isTrigger": false},
            {"type": "Engine::CharacterJoint", "_connectedBody": {"ref": "torso"}, "_anchor": [0, -0.3, 0],
             "_swingLimit": 30, "_twistLimit": 10}]}]}
    ]})"), "test.scene.json");
    SceneObject* enemy = nullptr;
    for (auto& tree : trees) {
        SceneObject* root = world.Attach(std::move(tree));
        if (root->name() == "enemy") enemy = root;
    }
    ASSERT_NE(enemy, nullptr);
    // Same height as the original, so one expected value serves both, but 5 to the side to keep
    // them apart.
    SceneObject* copy = world.Instantiate(*enemy, glm::vec3(5, 3, 0), glm::quat(1, 0, 0, 0));
    Steps(1);

    for (SceneObject* character : {enemy, copy}) {
        SCOPED_TRACE(character == enemy ? "authored" : "copy");
        const float x = character->transform().position().x;
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast({x, 10, 0}, {0, -1, 0}, hit, 20, Mask(Enemy)));
        // The top of the head: enemy at 3, head 1.2 above it, sphere centre 0.1 higher, radius
        // 0.25, together 4.55.
        EXPECT_NEAR(hit.point.y, 3 + 1.2f + 0.1f + 0.25f, 2e-3f);
        auto* head = character->child(0)->GetComponent<CharacterJoint>();
        // In the copy the joint must refer to the copy's own torso; a reference taken over
        // unchanged would tie its head to the original.
        EXPECT_EQ(head->connectedBody(), character->GetComponent<Rigidbody>());
        EXPECT_TRUE(head->connected());
        EXPECT_EQ(character->GetComponent<Rigidbody>()->mass(), 2);
    }
    for (SceneObject* character : {enemy, copy})
        for (Rigidbody* body : character->GetComponentsInChildren<Rigidbody>()) body->isKinematic(false);
    Steps(150);
    // A capsule 1.6 high standing on the ground has its centre at 0.8, and lower when it lies
    // down.
    for (SceneObject* character : {enemy, copy}) EXPECT_LT(character->transform().position().y, 1);
}

}  // namespace
