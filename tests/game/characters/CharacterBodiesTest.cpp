/*
 * Checks the shipped character templates as bodies: their mesh and bones, their animation states,
 * how they fall as ragdolls and how they come apart when cut. Each test goes through the looks in
 * turn, spawning one from its template with only engine components kept, then running the world in
 * fixed frames of 0.02 s where movement matters. The part list ties the tests together, as it
 * gives both the paths to look up and the order the skin's bones must have. Types are registered
 * once for the suite, while each test gets its own world and floor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/mesh/slicing/CharacterSlicer.h"
#include "engine/data/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/runtime/GameRuntime.h"

namespace {

using Engine::SceneObject;

// Paths are relative to the Model object. The order is part of the check, since bone i of the skin
// must be part i, and two entries are used by number below: 3 is the head and 9 the right hand.
// Inserting a part means updating those indices.
const char* const kParts[] = {
    "Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Head",
    "Hips/Spine/Chest/LeftUpperArm", "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm",
    "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", "Hips/Spine/Chest/RightUpperArm",
    "Hips/Spine/Chest/RightUpperArm/RightLowerArm", "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand",
    "Hips/LeftUpperLeg", "Hips/LeftUpperLeg/LeftLowerLeg", "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
    "Hips/RightUpperLeg", "Hips/RightUpperLeg/RightLowerLeg", "Hips/RightUpperLeg/RightLowerLeg/RightFoot"};

// What the tests expect of one template; the name is also the template's file name.
struct Look {
    const char* name;
    const char* layer;
    // Whether the right hand holds a child named Club; the test also fails if a look without a
    // prop has one.
    bool prop;
    float height;  // metres, standing
    // The first entry must be the controller's default state.
    std::vector<std::string> states;
};

const std::vector<std::string> kEnemyStates = {"idle-simple", "walk", "attack", "throw", "suspended", "lying-back"};
const std::vector<Look> kLooks = {{"melee", "Enemy", true, 1.8f, kEnemyStates},
                                  {"boss", "Enemy", false, 2.9f, kEnemyStates},
                                  {"hostage", "Hostage", false, 1.8f, {"fear", "happy", "laying"}}};

// Counts the marked frames the animations reach.
struct MarkCounter : Engine::Component, Engine::IAnimationEventReceiver {
    // Keyed by the event's operation name; an operation seen for the first time starts from 0.
    std::map<std::string, int> counts;
    bool OnAnimationEvent(const std::string& operation, const std::string&) override {
        ++counts[operation];
        return true;
    }
};

// The shipped character templates in a world of the shipped project, on a
// floor whose top is at y = 0. Only the engine's components are read: the
// looks' game components need a level around them, the body does not.
struct CharacterBodiesTest : ::testing::Test {
    // Runs once, before the first fixture is constructed, so the types are known by the time a
    // template is read.
    static void SetUpTestSuite() {
        Client::RegisterTypes();
        Engine::TypeRegistry::Register<MarkCounter>();
    }
    CharacterBodiesTest() {
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        Client::SetUpWorld(world);
        SceneObject* floor = world.CreateObject("floor");
        floor->transform().position({0, -0.5f, 0});
        // The box is 1 high and centred at -0.5, which puts its top at -0.5 + 0.5 = 0.
        floor->AddComponent<Engine::BoxCollider>()->size({40, 1, 40});
    }

    // Edits the JSON in place and works down through the children, so the dropped components are
    // never created.
    static void KeepEngineComponents(nlohmann::json& node) {
        if (node.contains("components")) {
            auto& list = node["components"];
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](const nlohmann::json& c) {
                                          // An enemy's navigation agent is off once it dies; here
                                          // it would hold the body's root on the mesh.
                                          const std::string type = c.value("type", "");
                                          // A component stays only if its type starts with
                                          // "Engine::" and is not the navigation agent. One
                                          // without a type reads as an empty string and is dropped
                                          // too.
                                          return type.rfind("Engine::", 0) != 0 || type == "Engine::NavMeshAgent";
                                      }),
                       list.end());
        }
        if (node.contains("children"))
            for (auto& child : node["children"]) KeepEngineComponents(child);
    }

    // Wraps the template's object in a scene of one root, because the reader takes whole scenes.
    // The object belongs to the world, and the tests destroy it there when done with a look.
    SceneObject* Spawn(const Look& look) {
        const std::string file = std::string("templates/characters/") + look.name + ".json";
        nlohmann::json node = content.ReadJsonFile(file)["object"];
        KeepEngineComponents(node);
        auto roots = content.ReadSceneJson({{"objects", {node}}}, file);
        return world.Attach(std::move(roots.at(0)));
    }
    // Throws instead of returning null, so that a missing part ends the test with its path in the
    // message.
    static SceneObject& Part(SceneObject& character, const std::string& path) {
        Engine::Transform* found = character.transform().Find("Model/" + path);
        if (!found) throw std::runtime_error("no part " + path);
        return found->sceneObject();
    }
    void Run(float seconds) {
        // Rounding keeps a quotient that falls just under a whole number from losing a frame: 0.5
        // s is 25 frames and 3.1 s is 155.
        for (int i = 0; i < int(std::lround(seconds / 0.02f)); ++i) world.Frame(0.02f);
    }

    Engine::World world;
    // Declared after the world because its initialiser calls into it; members are initialised in
    // declaration order.
    Engine::Content& content = world.System<Engine::Content>();
};

TEST_F(CharacterBodiesTest, EachLookIsOneSkinnedBodyOfNamedPartsWithAFaceAndRagdollPieces) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        SceneObject* character = Spawn(look);
        auto* skin = character->GetComponentInChildren<Engine::SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr);
        ASSERT_NE(skin->sharedMesh(), nullptr);
        const Engine::Mesh& mesh = *skin->sharedMesh();
        EXPECT_GE(mesh.triangleCount(), 1500u);
        EXPECT_LE(mesh.triangleCount(), 4000u);
        // The tolerance follows the size: 0.27 m for a height of 1.8 m and 0.435 m for the boss at
        // 2.9 m.
        EXPECT_NEAR(mesh.bounds().size().y, look.height, 0.15f * look.height);

        // Every part is a bone, and every bone moves some of the mesh.
        const auto bones = skin->bones();
        // Stops the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(bones.size(), std::size(kParts));
        std::vector<int> verticesPerBone(bones.size());
        for (int bone : mesh.boneIndices()) {
            // Both bounds are asserted before the value is used as an index into the counters.
            ASSERT_GE(bone, 0);
            ASSERT_LT(size_t(bone), bones.size());
            ++verticesPerBone[bone];
        }
        for (size_t i = 0; i < bones.size(); ++i) {
            // Compares addresses, so the bone has to be the part's own transform in this character
            // and not one of equal name elsewhere.
            EXPECT_EQ(bones[i], &Part(*character, kParts[i]).transform()) << kParts[i];
            EXPECT_GT(verticesPerBone[i], 0) << kParts[i];
        }

        // The face: a sprite with two eye sprites as its first children.
        Engine::Transform* face = Part(*character, "Hips/Spine/Chest/Head").transform().Find("Face");
        ASSERT_NE(face, nullptr);
        EXPECT_NE(face->sceneObject().GetComponent<Engine::SpriteRenderer>(), nullptr);
        // The eyes are fetched by position, so both children must exist before the loop.
        ASSERT_GE(face->childCount(), 2);
        for (int eye = 0; eye < 2; ++eye)
            EXPECT_NE(face->GetChild(eye)->sceneObject().GetComponent<Engine::SpriteRenderer>(), nullptr);

        // Pieces: kinematic bodies on the look's layer, each joined to a body above it.
        const int layer = world.project().NameToLayer(look.layer);
        for (auto* collider : character->GetComponentsInChildren<Engine::Collider>()) {
            EXPECT_EQ(collider->sceneObject().layer(), layer) << collider->sceneObject().name();
            EXPECT_NE(collider->attachedRigidbody(), nullptr) << collider->sceneObject().name();
        }
        const auto bodies = character->GetComponentsInChildren<Engine::Rigidbody>();
        // There are fewer bodies than the sixteen parts, so some parts move with a body above
        // them.
        EXPECT_EQ(bodies.size(), 11u);
        for (auto* body : bodies) {
            EXPECT_TRUE(body->isKinematic()) << body->sceneObject().name();
            auto* joint = body->GetComponent<Engine::CharacterJoint>();
            // The hips are the root of the ragdoll and have nothing above them to be joined to.
            if (&body->sceneObject() == &Part(*character, "Hips")) continue;
            ASSERT_NE(joint, nullptr) << body->sceneObject().name();
            ASSERT_NE(joint->connectedBody(), nullptr);
            EXPECT_TRUE(body->transform().IsChildOf(joint->connectedBody()->transform()));
        }
        EXPECT_EQ(Part(*character, kParts[9]).transform().Find("Club") != nullptr, look.prop);
        // Removed at once, so that the next look is not spawned into this one.
        world.DestroyImmediate(character);
    }
}

TEST_F(CharacterBodiesTest, EveryStateMovesEveryPartAndMarksItsHitFrames) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        SceneObject* character = Spawn(look);
        SceneObject& model = character->transform().Find("Model")->sceneObject();
        auto* animator = model.GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        auto* marks = model.AddComponent<MarkCounter>();
        EXPECT_EQ(animator->controller()->defaultState()->name, look.states.front());
        for (const std::string& state : look.states) {
            SCOPED_TRACE(state);
            // Asserted because the state found by this name is dereferenced just below.
            ASSERT_TRUE(animator->HasState(state));
            // A state that left a part alone would leave it in the last
            // state's pose after a cross-fade.
            const auto& tracks = animator->controller()->FindState(state)->clip->tracks();
            for (const char* part : kParts)
                EXPECT_TRUE(std::any_of(tracks.begin(), tracks.end(), [&](const auto& t) {
                    // A track counts only if it has rotation keys; one that merely names the part
                    // is not enough.
                    return t.path == part && !t.rotation.empty();
                })) << part;
        }
        // Only the enemy looks start with this state, and only they have the attack and the throw.
        if (look.states.front() == "idle-simple") {
            // The strike repeats while the enemy attacks: one mark per pass.
            animator->CrossFadeInFixedTime("attack", 0.25f);
            // The time includes the 0.25 s cross-fade and has to cover exactly three marks, so
            // changing the clip's length or the frame of its mark can change the count.
            Run(3.1f);
            EXPECT_EQ(marks->counts["OnAnimAttack"], 3);
            animator->CrossFadeInFixedTime("throw", 0.25f);
            Run(1.0f);
            EXPECT_EQ(marks->counts["OnAnimThrow"], 1);
        }
        world.DestroyImmediate(character);
    }
}

TEST_F(CharacterBodiesTest, ARagdollLiesOnTheFloorInOnePieceAfterTwoSeconds) {
    const struct {
        const char* how;
        glm::vec3 velocity;
    } launches[] = {{"thrown up and back", {0, 3.6f, -1.2f}}, {"collapsing where it stands", {0, 0, 0}}};
    // A fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-10, 10);
    for (const Look& look : kLooks)
        for (const auto& launch : launches) {
            SCOPED_TRACE(std::string(look.name) + ", " + launch.how);
            SceneObject* character = Spawn(look);
            // Lets the animation pose the body first, so that the joint distances below are taken
            // from a standing pose.
            Run(0.5f);  // standing, animated
            const auto bodies = character->GetComponentsInChildren<Engine::Rigidbody>();
            // Filled while the bodies are still kinematic, as the measure for the check at the
            // end. The hips have no joint and so no entry.
            std::map<Engine::Rigidbody*, float> reach;  // each body's distance from the one it is joined to
            for (auto* body : bodies)
                if (auto* joint = body->GetComponent<Engine::CharacterJoint>())
                    reach[body] =
                        glm::distance(body->transform().position(), joint->connectedBody()->transform().position());
            // As an enemy's death does it: every body turned loose with the
            // launch turned a little, each its own way.
            for (auto* body : bodies) {
                // A kinematic body is not moved by forces, so each is released before it gets its
                // damping and launch velocity.
                body->isKinematic(false);
                body->drag(1);
                body->angularDrag(1);
                // Separate declarations draw the three numbers in a set order; as arguments of one
                // call their order would be up to the compiler.
                const float x = spread(random), y = spread(random), z = spread(random);
                // Turns the launch by at most 10 about each axis. For the collapse the velocity is
                // zero and stays zero, so those bodies start from rest.
                body->velocity(Engine::Math::Euler(x, y, z) * launch.velocity);
            }
            // Switched off so that the animation no longer poses the bones that physics now moves.
            character->GetComponentInChildren<Engine::Animator>()->enabled(false);
            // Two seconds for a person; a falling body's time grows with the
            // square root of its size (the boss takes 2.5 s).
            const float scale = look.height / 1.8f;
            Run(2.0f * std::sqrt(scale));

            const glm::vec3 hips = Part(*character, "Hips").transform().position();
            // Height is left out: only the distance from the origin along the floor counts.
            EXPECT_LT(glm::length(glm::vec2(hips.x, hips.z)), 2.5f * scale) << "fell where it stood";
            for (const char* path : kParts) {
                const glm::vec3 at = Part(*character, path).transform().position();
                // Comes first because the height checks look at y alone and would miss a broken x
                // or z.
                ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << path;
                EXPECT_GT(at.y, -0.03f) << path << " sank through the floor";
                // Lying on its side, the upper shoulder is a body's breadth up.
                EXPECT_LT(at.y, 0.75f * scale) << path << " is still up";
            }
            EXPECT_LT(hips.y, 0.45f * scale) << "not lying down";
            // Head and hips must both be low; a body left sitting would pass on the hips alone.
            EXPECT_LT(Part(*character, kParts[3]).transform().position().y, 0.45f * scale) << "not lying down";
            for (const auto& [body, distance] : reach) {
                const auto* joint = body->GetComponent<Engine::CharacterJoint>();
                // Checked in both directions, so a joint may be neither stretched nor squeezed by
                // more than 6 cm for a person, or about 10 cm for the boss.
                EXPECT_NEAR(glm::distance(body->transform().position(), joint->connectedBody()->transform().position()),
                            distance, 0.06f * scale)
                    << body->sceneObject().name() << " came apart";
            }
            world.DestroyImmediate(character);
        }
}

TEST_F(CharacterBodiesTest, ACutBodysPiecesFlyFreeOfItsStandingBones) {
    // The pieces start inside the body's own bones, which stay where they
    // stood: sharing their layer, the pieces were held in place by them.
    for (const Look& look : kLooks) {
        SceneObject* character = Spawn(look);
        auto* slicer = character->GetComponent<Engine::CharacterSlicer>();
        // A look without a slicer on its root object cannot be cut and is passed over without a
        // failure.
        if (!slicer) continue;
        SCOPED_TRACE(look.name);
        Run(0.5f);
        std::vector<Engine::Rigidbody*> launched;
        // The cut is level and its height follows the size: 0.6 m up for a height of 1.8 m, about
        // 0.97 m for the boss. The point is given in the character's space and turned into world
        // space.
        slicer->Slice(character->transform().TransformPoint({0, 0.6f * look.height / 1.8f, 0}), {0, 1, 0}, 0,
                      [&](const Engine::CharacterSliceResult& result) {
                          // A failed assertion leaves only this callback. The list then stays
                          // empty, and the count check after the next frame ends the test.
                          ASSERT_TRUE(result.cut);
                          for (SceneObject* piece : {result.positive, result.negative})
                              for (auto* body : piece->GetComponentsInChildren<Engine::Rigidbody>()) {
                                  body->velocity({0, 1.5f, -1.5f});
                                  launched.push_back(body);
                              }
                      });
        // Runs a single frame before the launched bodies are counted and their starting points
        // taken.
        Run(0.02f);
        // One body for each half; the loop below relies on both being there.
        ASSERT_EQ(launched.size(), 2u);
        std::vector<glm::vec3> start;
        for (auto* body : launched) start.push_back(body->transform().position());
        Run(0.2f);
        // At 1.5 m/s a free piece covers 0.3 m backwards in 0.2 s. Asking for more than 0.2 m
        // leaves room for some slowing but not for a piece that is held.
        for (size_t i = 0; i < launched.size(); ++i)
            EXPECT_LT(launched[i]->transform().position().z - start[i].z, -0.2f) << "piece " << i << " held back";
        world.DestroyImmediate(character);
    }
}

}  // namespace
