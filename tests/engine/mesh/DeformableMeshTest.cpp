/*
 * Bends meshes with a magnet deformer and compares the drawn vertices with copies taken before any
 * bending. MagnetScene sets up a skinned humanoid, a DeformableMesh and the magnet; tests change
 * the strength, run a frame and read the result from the skin's posed mesh. Probe modules and
 * components check that a change made in Update is seen later in the same frame. The last tests
 * take the deformer away and expect the skinned pose, or for a static mesh the authored one, to
 * return.
 */
#include <gtest/gtest.h>

#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/deformation/DeformableMesh.h"
#include "engine/mesh/deformation/MagnetDeformer.h"
#include "engine/render/MeshRenderer.h"
#include "fixtures/mesh/HumanoidModel.h"

namespace {

using namespace Engine;

// A posed humanoid with a deformable mesh and one magnet at its middle, strength 0.
struct MagnetScene {
    MagnetScene() {
        Fixtures::Pose(model);
        // Copies the pose before the deformable mesh is added. A reference would follow the
        // bending, and the comparisons would then hold for any result.
        skinned = model.skin->posedMesh().vertices();
        skinnedNormals = model.skin->posedMesh().normals();
        deformable = model.root->AddComponent<DeformableMesh>();
        // Off by default in these tests, so that the skinned normals can be compared unchanged.
        deformable->recalculateNormals(false);
        magnetObject->transform().position({0, 0.6f, 0});
        magnet = magnetObject->AddComponent<MagnetDeformer>();
        deformable->AddDeformer(magnet, true);
    }
    const std::vector<glm::vec3>& Drawn() const { return model.skin->posedMesh().vertices(); }

    // The world comes first, since the model and the magnet's object are created in it by their
    // initializers, before the constructor body uses them.
    World world;
    Fixtures::HumanoidModel model = Fixtures::MakeHumanoid(world);
    std::vector<glm::vec3> skinned, skinnedNormals;
    DeformableMesh* deformable;
    SceneObject* magnetObject = world.CreateObject("Deformer");
    MagnetDeformer* magnet;
};

// The scene is kept apart from the gtest fixture so that a test can also build a fresh one for
// each of its cases.
struct DeformableMeshTest : ::testing::Test, MagnetScene {};

TEST_F(DeformableMeshTest, StrengthZeroLeavesTheSkinnedPose) {
    world.Frame(0.02f);
    EXPECT_EQ(Drawn(), skinned);
}

TEST_F(DeformableMeshTest, GrowingStrengthPullsEveryVertexCloserToTheCentre) {
    const glm::vec3 centre = magnetObject->transform().position();
    std::vector<float> last(skinned.size());
    // The list starts with the distances at rest and is then overwritten at each strength, so each
    // step is compared with the weaker one before it.
    for (size_t i = 0; i < skinned.size(); ++i) last[i] = glm::length(skinned[i] - centre);
    float restMean = 0;
    for (float d : last) restMean += d / last.size();
    for (float strength : {0.05f, 0.2f, 0.35f, 0.5f, 0.8f, 2.0f}) {
        magnet->strength(strength);
        world.Frame(0.02f);
        size_t closer = 0;
        float mean = 0;
        for (size_t i = 0; i < skinned.size(); ++i) {
            float d = glm::length(Drawn()[i] - centre);
            // No vertex may move outwards as the strength grows, nor swing past the centre and end
            // up farther away. The 1e-5 allows for rounding.
            ASSERT_LE(d, last[i] + 1e-5f) << "vertex " << i << " at strength " << strength;
            closer += d < last[i] - 1e-5f;
            last[i] = d;
            mean += d / skinned.size();
        }
        // Up to 0.5 more than half of the vertices must come closer at each step. Beyond that, the
        // test asks only that none moves back out.
        if (strength <= 0.5f) {
            EXPECT_GT(closer, skinned.size() / 2) << strength;
        }
        // At 0.5 the mean distance to the magnet must be less than half of the mean at rest.
        if (strength == 0.5f) {
            EXPECT_LT(mean, restMean * 0.5f);  // visibly drawn in
        }
    }
}

TEST_F(DeformableMeshTest, NormalsStayAsSkinnedUnlessRecalculated) {
    magnet->strength(0.4f);
    world.Frame(0.02f);
    // Shows first that the vertices did move, as otherwise unchanged normals would prove nothing.
    EXPECT_NE(Drawn(), skinned);
    EXPECT_EQ(model.skin->posedMesh().normals(), skinnedNormals);
    deformable->recalculateNormals(true);
    world.Frame(0.02f);
    EXPECT_NE(model.skin->posedMesh().normals(), skinnedNormals);
}

// Seen by a module that runs after the deformation: it takes the particle effects' row.
class SurfaceProbe : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Particles;
    explicit SurfaceProbe(World& world) : WorldSystem(world) {}
    void OnUpdate() override {
        // Until a test sets the surface, the probe reads nothing. Afterwards it keeps the corners
        // of triangle 0 as they were at its turn in the frame.
        if (surface) surface->Triangle(0, seen);
    }
    IMeshSurface* surface = nullptr;
    glm::vec3 seen[3];
};

class StrengthOnUpdate : public Component {
public:
    void Update() override { magnet->strength(0.5f); }
    MagnetDeformer* magnet = nullptr;
};

TEST_F(DeformableMeshTest, SurfaceIsBentInTheFrameTheStrengthChanges) {
    auto& probe = world.System<SurfaceProbe>();
    probe.surface = model.skin;
    world.CreateObject("Driver")->AddComponent<StrengthOnUpdate>()->magnet = magnet;
    // One frame has to be enough: Update sets the strength, the mesh is bent, and the probe then
    // reads it. If the bending lagged a frame, the probe would still see the skinned position.
    world.Frame(0.02f);
    const auto& triangles = model.mesh->triangles();
    EXPECT_NE(probe.seen[0], skinned[triangles[0]]);
    EXPECT_EQ(probe.seen[0], Drawn()[triangles[0]]);
}

TEST(DeformableMesh, TakingTheDeformerAwayRestoresTheSkinnedPose) {
    struct Case {
        const char* name;
        void (*takeAway)(MagnetScene&);
    };
    for (const Case& c : {
             Case{"removed", [](MagnetScene& t) { t.deformable->RemoveDeformer(t.magnet); }},
             Case{"inactive", [](MagnetScene& t) { t.deformable->SetDeformerActive(t.magnet, false); }},
             Case{"its object destroyed", [](MagnetScene& t) { t.world.Destroy(t.magnetObject); }},
             Case{"the deformable mesh destroyed", [](MagnetScene& t) { t.world.Destroy(t.deformable); }},
         }) {
        // Each case bends a new scene, since taking the deformer away, or destroying objects,
        // would spoil a shared one for the next case.
        MagnetScene t;
        t.magnet->strength(0.5f);
        t.world.Frame(0.02f);
        ASSERT_NE(t.Drawn(), t.skinned) << c.name;
        c.takeAway(t);
        t.world.Frame(0.02f);
        t.world.Frame(0.02f);
        EXPECT_EQ(t.Drawn(), t.skinned) << c.name;
    }
}

TEST(DeformableStaticMesh, BendsACopyAndGivesTheAuthoredMeshBack) {
    World world;
    SceneObject* box = world.CreateObject("Box");
    box->transform().position({0, 1, 0});
    box->transform().localScale({2, 2, 2});
    auto* filter = box->AddComponent<MeshFilter>();
    filter->primitive(PrimitiveType::Box);
    box->AddComponent<MeshRenderer>();
    // Taken before the deformable mesh is added, to tell the shared original from the copy by its
    // address.
    Mesh* authored = filter->sharedMesh();
    auto* deformable = box->AddComponent<DeformableMesh>();
    SceneObject* magnetObject = world.CreateObject("Deformer");
    magnetObject->transform().position({0, 1, 0});
    auto* magnet = magnetObject->AddComponent<MagnetDeformer>();
    magnet->strength(0.5f);
    magnet->falloff(1);
    deformable->AddDeformer(magnet);
    world.Frame(0.02f);
    Mesh* bent = filter->sharedMesh();
    ASSERT_NE(bent, authored);
    // A corner, sqrt(3) from the magnet in the world, keeps sqrt(3) / 2.5 of that distance (in local units, half).
    const float expected = 0.5f * std::sqrt(3.0f) * (std::sqrt(3.0f) / 2.5f);
    EXPECT_NEAR(glm::length(bent->vertices()[0]), expected, 1e-4f);
    world.Destroy(magnetObject);
    world.Frame(0.02f);
    world.Frame(0.02f);
    // The same pointer must come back, not merely a mesh with equal vertices.
    EXPECT_EQ(filter->sharedMesh(), authored);
}

}  // namespace
