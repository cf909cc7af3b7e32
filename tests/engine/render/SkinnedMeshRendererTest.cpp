/*
 * Checks that a skinned mesh follows its parts: triangles read in world space, particles born on
 * them, a mesh baked in model space, and the fault raised when content lists too few bones. The
 * fixture puts a model at x = 10 with two parts, placed before they are handed to the skin, and
 * that placement is the rest pose later moves are measured against. Tests then move a part or the
 * model and read the triangles again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using namespace Engine;

// A model with two parts, "Upper" and "Lower", and one triangle on each,
// plus a triangle weighted to no part.
struct SkinnedMeshRendererTest : ::testing::Test {
    SkinnedMeshRendererTest() {
        root->transform().position({10, 0, 0});
        upper = world.CreateObject("Upper", &root->transform());
        upper->transform().localPosition({0, 2, 0});
        lower = world.CreateObject("Lower", &root->transform());
        mesh.vertices({{0, 2, 0}, {1, 2, 0}, {0, 3, 0},    // on Upper
                       {0, 0, 0}, {1, 0, 0}, {0, 1, 0},    // on Lower
                       {5, 5, 5}, {6, 5, 5}, {5, 6, 5}});  // on no part
        mesh.triangles({0, 1, 2, 3, 4, 5, 6, 7, 8});
        // One index per vertex into the list given to bones below: 0 is Upper, 1 is Lower, and -1
        // ties the vertex to the model itself. The two orders have to match.
        mesh.boneIndices({0, 0, 0, 1, 1, 1, -1, -1, -1});
        skin = root->AddComponent<SkinnedMeshRenderer>();
        skin->sharedMesh(&mesh);
        skin->bones({&upper->transform(), &lower->transform()});
    }
    // Returns the three corners in world space for the pose at the time of the call.
    std::array<glm::vec3, 3> Triangle(size_t i) const {
        std::array<glm::vec3, 3> out;
        skin->Triangle(i, out.data());
        return out;
    }
    World world;
    // Needs the world above it, and the constructor body already uses it.
    SceneObject* root = world.CreateObject("Model");
    SceneObject* upper;
    SceneObject* lower;
    Mesh mesh;
    SkinnedMeshRenderer* skin;
};

TEST_F(SkinnedMeshRendererTest, TrianglesFollowTheirPartsCurrentPose) {
    ASSERT_EQ(skin->triangleCount(), 3u);
    EXPECT_EQ(Triangle(0)[1], glm::vec3(11, 2, 0));  // rest pose, in the world
    upper->transform().localEulerAngles({0, 0, 90});   // the upper part turns about its origin
    auto turned = Triangle(0);
    // Upper's origin is at (10, 2, 0) and the corner 1 to its right; a quarter turn about z puts
    // it 1 above instead, at (10, 3, 0).
    EXPECT_NEAR(turned[1].x, 10, 1e-5f);
    EXPECT_NEAR(turned[1].y, 3, 1e-5f);
    EXPECT_EQ(Triangle(1)[1], glm::vec3(11, 0, 0));  // the lower part stays
    Engine::IMeshSurface::IndexedTriangles kept;  // what an emission step samples: the triangles of one pose
    ASSERT_TRUE(skin->KeptTriangles(kept));
    ASSERT_EQ(kept.count, 3u);
    // The kept form is a corner array plus three indices per triangle; looked up, it has to equal
    // the triangles read one by one exactly.
    for (size_t i = 0; i < 3; ++i)
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(kept.corners[kept.indices[i * 3 + k]], Triangle(i)[k]) << i << "," << k;

    root->transform().position({0, 0, 0});  // the whole model moves; the unweighted triangle with it
    // With the model at the origin, the vertices appear at their coordinates in the mesh.
    EXPECT_EQ(Triangle(2)[0], glm::vec3(5, 5, 5));
    EXPECT_EQ(Triangle(1)[0], glm::vec3(0, 0, 0));
}

// Particles bound to the skin are born on its posed triangles, read through
// the mesh's shared vertices, and on the moved ones once a part turns.
TEST_F(SkinnedMeshRendererTest, BoundParticlesAreBornOnThePosedTriangles) {
    mesh.vertices({{0, 2, 0}, {1, 2, 0}, {0, 3, 0}, {1, 3, 0}, {0, 0, 0}, {1, 0, 0}});
    // The first triangle joins two Lower vertices to one of Upper's, so a single triangle depends
    // on two parts.
    mesh.triangles({4, 5, 0, 0, 1, 2, 2, 1, 3});  // a quad on Upper sharing an edge, a strip down to Lower
    mesh.boneIndices({0, 0, 0, 0, 1, 1});
    auto* effect = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    effect->settings().rateOverTime = 0;
    effect->settings().bursts = {{0, 200}};
    effect->settings().duration = 0.05f;
    // Long lives and no speed keep the particles where they were born, so their positions can be
    // held against the surface after the frame.
    effect->settings().startLifetime = {10, 10};
    effect->settings().startSpeed = {0, 0};
    effect->settings().maxParticles = 1000;
    effect->BindMeshSurface(skin);
    // True if the point is within 1e-4 of a triangle's plane and on the inner side of its three
    // edges, for at least one triangle in the current pose.
    auto onSkin = [&](const glm::vec3& p) {
        for (size_t t = 0; t < skin->triangleCount(); ++t) {
            auto c = Triangle(t);
            const glm::vec3 n = glm::cross(c[1] - c[0], c[2] - c[0]);
            bool inside = std::abs(glm::dot(p - c[0], glm::normalize(n))) < 1e-4f;
            for (int k = 0; k < 3 && inside; ++k)
                inside = glm::dot(glm::cross(c[(k + 1) % 3] - c[k], p - c[k]), n) >= -1e-4f;
            if (inside) return true;
        }
        return false;
    };
    for (float turn : {0.0f, 90.0f}) {
        // At 90 degrees the quad swings from x 10..11 to 9..10, so particles born on the earlier
        // pose would mostly miss it.
        upper->transform().localEulerAngles({0, 0, turn});
        effect->Play();
        world.Frame(0.1f);
        ASSERT_FALSE(effect->particles().empty());
        for (const Particle& p : effect->particles()) EXPECT_TRUE(onSkin(effect->WorldPosition(p))) << turn;
        // Clears the particles of this pose; left alive, they would be tested against the turned
        // one in the next pass.
        effect->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    }
}

TEST_F(SkinnedMeshRendererTest, BakedMeshIsThePoseInTheModelsOwnSpace) {
    lower->transform().localPosition({0, -1, 0});
    Mesh baked;
    skin->BakeMesh(baked);
    ASSERT_EQ(baked.vertexCount(), 9u);
    // Vertex 3 is on Lower, which moved down by 1. The result leaves out the model's own place in
    // the world.
    EXPECT_NEAR(baked.vertices()[3].y, -1, 1e-5f);
    EXPECT_NEAR(baked.vertices()[0].y, 2, 1e-5f);
}

TEST_F(SkinnedMeshRendererTest, DestroyedPartsLeaveTheirVerticesWithTheModel) {
    world.DestroyImmediate(lower);
    // The corner is where the model alone puts it, 10 + 1, as if it had no part.
    EXPECT_EQ(Triangle(1)[1], glm::vec3(11, 0, 0));
}

TEST(SkinnedMeshRendererContentTest, AMeshPartWithoutABoneIsAFaultOfTheBoneList) {
    // Has to come before reading, so that the scene's type name for the renderer is known.
    RegisterRenderTypes();
    World world;
    Content& content = world.System<Content>();
    auto mesh = std::make_unique<Mesh>();
    mesh->vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->triangles({0, 1, 2});
    // The highest index is 1, so this mesh needs two bones.
    mesh->boneIndices({0, 1, 1});
    content.AddAsset("meshes/two-parts.json", std::move(mesh));
    // Builds a scene around the given bone list, the one thing that differs between the two reads;
    // its refs name the ids of the child objects.
    auto scene = [](nlohmann::json bones) {
        return nlohmann::json{{"objects", {{{"name", "Model"}, {"children", {{{"name", "A"}, {"id", "a"}}, {{"name", "B"}, {"id", "b"}}}},
                                            {"components", {{{"type", "Engine::SkinnedMeshRenderer"},
                                                             {"_mesh", {{"asset", "meshes/two-parts.json"}}},
                                                             {"_bones", bones}}}}}}}};
    };
    // With both bones listed the same scene reads cleanly, so the fault below comes from the
    // shorter list.
    EXPECT_NO_THROW(content.ReadSceneJson(scene({{{"ref", "a"}}, {{"ref", "b"}}}), "scenes/model.scene.json"));
    try {
        content.ReadSceneJson(scene({{{"ref", "a"}}}), "scenes/model.scene.json");
        // Reached only if nothing was thrown.
        ADD_FAILURE() << "read without a fault";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.file(), "scenes/model.scene.json");
        // A path into the scene's JSON: first object, first component, its bone list, rather than
        // the mesh file.
        EXPECT_EQ(error.pointer(), "/objects/0/components/0/_bones");
        EXPECT_NE(error.message().find("part 1 of the mesh \"meshes/two-parts.json\" has no bone (1 listed)"), std::string::npos) << error.message();
    }
}

}  // namespace
