/*
 * Cuts posed humanoids through CharacterSlicer and checks the pieces, the callback and the frame
 * in which it arrives. A request made through Slice is held until a world frame serves it, so the
 * tests ask, run frames and then read the results their callbacks stored. A request made outside a
 * frame is answered in the next one; one made from a component's Update waits for the frame after
 * that. On a cut the skinned body is hidden and two physics objects take its place; on a miss the
 * callback still comes, with null pieces.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/slicing/CharacterSlicer.h"
#include "engine/mesh/slicing/SlicingSystem.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "fixtures/mesh/HumanoidModel.h"

namespace {

using namespace Engine;

// Asks for a cut from inside its own Update, and notes whether the callback
// ever runs while that call is still going.
class SliceOnUpdate : public Component {
public:
    void Update() override {
        // Asks once: without the flag, the later frames of the test would each send another
        // request.
        if (!slicer || asked) return;
        asked = true;
        inCall = true;
        slicer->Slice(point, normal, 7, [this](const CharacterSliceResult& r) {
            // Copies the flag that is true only while Slice is on the stack, which shows a
            // callback made from within the call.
            calledInside = inCall;
            results.push_back(r);
        });
        inCall = false;
    }
    CharacterSlicer* slicer = nullptr;
    glm::vec3 point{0, 0.6f, 0}, normal{0, 1, 0};
    bool asked = false, inCall = false, calledInside = false;
    std::vector<CharacterSliceResult> results;
};

struct CharacterSlicerTest : ::testing::Test {
    CharacterSlicerTest() {
        // The body stands away from the world's origin, so a cut that mixed up local and world
        // space would miss it or land in the wrong place. The tests' points such as (2, 0.6, 1)
        // are world positions on this body.
        model.root->transform().position({2, 0, 1});
        Fixtures::Pose(model);
        model.skin->sharedMaterial(&gray);
        slicer = model.root->AddComponent<CharacterSlicer>();
    }
    // Slices now (outside any frame) and records the results.
    void Slice(const glm::vec3& point, const glm::vec3& normal) {
        slicer->Slice(point, normal, 3, [this](const CharacterSliceResult& r) { results.push_back(r); });
    }
    // Members are built in this order: the model needs the world, and the constructor body then
    // needs the model and the material.
    World world;
    Fixtures::HumanoidModel model = Fixtures::MakeHumanoid(world);
    Material gray;
    CharacterSlicer* slicer;
    std::vector<CharacterSliceResult> results;
};

TEST_F(CharacterSlicerTest, CutCompletesInALaterFrameWithTwoFallingBodies) {
    auto* asker = world.CreateObject("Asker")->AddComponent<SliceOnUpdate>();
    asker->slicer = slicer;
    asker->point = model.root->transform().position() + glm::vec3(0, 0.6f, 0);
    // The request is made during this frame's Update. The body must still be whole and drawn when
    // the frame ends.
    world.Frame(0.02f);
    EXPECT_TRUE(asker->asked);
    EXPECT_TRUE(asker->results.empty());
    EXPECT_TRUE(model.skin->enabled());
    world.Frame(0.02f);
    ASSERT_EQ(asker->results.size(), 1u);
    EXPECT_FALSE(asker->calledInside);
    const CharacterSliceResult& r = asker->results[0];
    EXPECT_EQ(r.sliceId, 7);
    ASSERT_TRUE(r.cut);
    ASSERT_TRUE(r.positive && r.negative);
    EXPECT_FALSE(model.skin->enabled());

    for (SceneObject* piece : {r.positive, r.negative}) {
        auto* renderer = piece->GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh());
        EXPECT_EQ(renderer->sharedMaterial(), &gray);
        EXPECT_GT(renderer->mesh()->triangleCount(), 0u);
        auto* hull = piece->GetComponent<ConvexHullCollider>();
        ASSERT_TRUE(hull);
        // The hull is built from as many points as the drawn mesh has vertices.
        EXPECT_EQ(hull->points().size(), renderer->mesh()->vertexCount());
        auto* body = piece->GetComponent<Rigidbody>();
        ASSERT_TRUE(body);
        EXPECT_FALSE(body->isKinematic());
        MeshData drawn = MeshData::Of(*renderer->mesh());
        // Mass is density times the volume of the drawn mesh. No cap material is set here, so the
        // cut face is part of that mesh and the volume is that of a closed body.
        EXPECT_NEAR(body->mass(), slicer->density() * MeshSlicer::Volume(drawn, drawn.triangles), 1e-3);
        // Placed at the centre of its volume: the drawn mesh encloses the origin's surroundings evenly.
        glm::vec3 centre;
        MeshSlicer::Volume(drawn, drawn.triangles, &centre);
        EXPECT_LT(glm::length(centre), 1e-3f);
    }
    // The legs below (two of them, one forward) weigh less than the rest of the body above.
    EXPECT_GT(r.positive->GetComponent<Rigidbody>()->mass(), r.negative->GetComponent<Rigidbody>()->mass());
    // The normal points up, so the positive piece is the upper one. Each piece sits at its own
    // centre of volume, which puts the two positions on either side of the cut height 0.6.
    EXPECT_GT(r.positive->transform().position().y, 0.6f);
    EXPECT_LT(r.negative->transform().position().y, 0.6f);

    const float before = r.positive->transform().position().y;
    // Ten frames of 0.02 make 0.2 seconds, in which the upper piece must sink by more than 0.01.
    for (int i = 0; i < 10; ++i) world.Frame(0.02f);
    EXPECT_LT(r.positive->transform().position().y, before - 0.01f);  // dynamic bodies under gravity
}

TEST_F(CharacterSlicerTest, ManyBodiesAskedAtOnceAreCutAFewPerFrameInTheOrderAsked) {
    std::vector<Fixtures::HumanoidModel> crowd;
    std::vector<int> order;
    // Two more than one frame takes, so the first frame must stop at its limit and the second must
    // finish the rest.
    const int bodies = SlicingSystem::BodiesPerFrame + 2;
    for (int i = 0; i < bodies; ++i) {
        crowd.push_back(Fixtures::MakeHumanoid(world));
        crowd.back().root->transform().position({3.0f * float(i), 0, 5});
        Fixtures::Pose(crowd.back());
        // The loop index goes in as the slice id, so the ids collected by the callbacks spell out
        // the order of service.
        crowd.back().root->AddComponent<CharacterSlicer>()->Slice(
            {3.0f * float(i), 0.6f, 5}, {0, 1, 0}, i, [&order](const CharacterSliceResult& r) {
                EXPECT_TRUE(r.cut);
                order.push_back(r.sliceId);
            });
    }
    world.Frame(0.02f);
    EXPECT_EQ(int(order.size()), SlicingSystem::BodiesPerFrame);
    world.Frame(0.02f);
    ASSERT_EQ(int(order.size()), bodies);
    for (int i = 0; i < bodies; ++i) EXPECT_EQ(order[size_t(i)], i);
}

TEST_F(CharacterSlicerTest, PlaneMissingTheBodyStillCallsBackWithoutACut) {
    // Counted before the request, so that objects left behind by a failed cut would show at the
    // end.
    const size_t objects = world.objectCount();
    Slice({0, 5, 0}, {0, 1, 0});
    world.Frame(0.02f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].cut);
    EXPECT_EQ(results[0].positive, nullptr);
    EXPECT_EQ(results[0].negative, nullptr);
    EXPECT_TRUE(model.skin->enabled());
    EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(CharacterSlicerTest, BodyDestroyedBeforeCompletionGetsNoCallback) {
    const size_t objects = world.objectCount();
    Slice({2, 0.6f, 1}, {0, 1, 0});
    // The body goes while its request is still waiting. The request must be dropped, not served
    // with a dead slicer.
    world.DestroyImmediate(model.root);
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_TRUE(results.empty());
    // The count falls by the body's parts and one more, so no pieces were made for the destroyed
    // body.
    EXPECT_EQ(world.objectCount(), objects - model.parts.size() - 1);
}

TEST_F(CharacterSlicerTest, CapMaterialDrawsTheCutFaceOnAChild) {
    Material flesh;
    slicer->capMaterial(&flesh);
    Slice({2, 1.0f, 1}, {0, 1, 0});
    world.Frame(0.02f);
    ASSERT_TRUE(results.at(0).cut);
    for (SceneObject* piece : {results[0].positive, results[0].negative}) {
        // With a cap material, the cut face is a mesh of its own on the piece's single child, so
        // that the two surfaces can have different materials.
        ASSERT_EQ(piece->transform().childCount(), 1);
        auto* cap = piece->transform().GetChild(0)->sceneObject().GetComponent<MeshRenderer>();
        ASSERT_TRUE(cap && cap->mesh());
        EXPECT_EQ(cap->sharedMaterial(), &flesh);
        EXPECT_GT(cap->mesh()->triangleCount(), 0u);
        EXPECT_EQ(piece->GetComponent<MeshRenderer>()->sharedMaterial(), &gray);
    }
}

TEST_F(CharacterSlicerTest, CutBodyCutsNoMoreAndTakesItsPiecesAlong) {
    Slice({2, 0.6f, 1}, {0, 1, 0});
    world.Frame(0.02f);
    ASSERT_TRUE(results.at(0).cut);
    // The height 1.2 lies in the piece above the first cut, yet this request goes to the body
    // already cut. It is still answered, but without a cut.
    Slice({2, 1.2f, 1}, {0, 1, 0});
    world.Frame(0.02f);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].cut);
    ASSERT_EQ(slicer->pieces().size(), 2u);
    // A Ref reads as empty once its object is destroyed, where a plain pointer would be left
    // dangling and could not be tested.
    Ref<SceneObject> piece = results[0].positive;
    world.Destroy(model.root);
    world.Frame(0.02f);
    EXPECT_FALSE(piece);
}

}  // namespace
