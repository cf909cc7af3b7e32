/*
 * Checks how scenery copies are placed over an area or along a row, how they are drawn, and
 * whether the shared scenery meshes are well formed. The fixture writes a scatter's authored
 * fields directly, as content would, and the tests then read its placements as matrices. Placement
 * depends on the seed, so equal settings give equal matrices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/mesh/SceneryMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneryScatter.h"
#include "support/AuthoredField.h"

namespace {

using namespace Engine;

struct SceneryScatterTest : ::testing::Test {
    World world;
    Material material;

    // What content sets; the defaults of a test's scatter.
    struct Authored {
        std::string shape = "Rock";
        int count = 60;
        // Both rects are min x, min z, max x, max z on the ground.
        glm::vec4 area{-30, -10, 30, 50};
        glm::vec4 keepOut{-8, -12, 8, 40};
        float spacing = 2;
        glm::vec2 scale{0.5f, 2};
        glm::vec2 yaw{0, 360};
        bool row = false;
        int seed = 3;
    };
    // Builds a scatter from the given settings. The fields are written by name, so these strings
    // have to match the component's own; they are set before any test reads the placements.
    SceneryScatter* Scatter(const Authored& a) {
        using TestSupport::AuthoredField;
        auto* scatter = world.CreateObject("scatter")->AddComponent<SceneryScatter>();
        AuthoredField<std::string>(*scatter, "_shape") = a.shape;
        AuthoredField<int>(*scatter, "_count") = a.count;
        AuthoredField<glm::vec4>(*scatter, "_area") = a.area;
        AuthoredField<glm::vec4>(*scatter, "_keepOut") = a.keepOut;
        AuthoredField<float>(*scatter, "_spacing") = a.spacing;
        AuthoredField<glm::vec2>(*scatter, "_scale") = a.scale;
        AuthoredField<glm::vec2>(*scatter, "_yaw") = a.yaw;
        AuthoredField<bool>(*scatter, "_row") = a.row;
        AuthoredField<int>(*scatter, "_seed") = a.seed;
        scatter->sharedMaterial(&material);
        return scatter;
    }
    static glm::vec3 Where(const glm::mat4& m) { return glm::vec3(m[3]); }
};

TEST_F(SceneryScatterTest, CopiesFillTheAreaApartAndLeaveTheKeptOutRectFree) {
    auto* scatter = Scatter({});
    const auto& placements = scatter->placements();
    ASSERT_EQ(placements.size(), 60u);
    for (size_t i = 0; i < placements.size(); ++i) {
        glm::vec3 p = Where(placements[i]);
        EXPECT_TRUE(p.x >= -30 && p.x <= 30 && p.z >= -10 && p.z <= 50) << i;
        // The tested rect reaches 1 beyond the kept-out one on three sides, x from -9 to 9 and z
        // up to 41, so copies have to stay clear of its edge too. The near end needs no check, as
        // the area starts at z -10, inside the rect.
        EXPECT_FALSE(p.x > -9 && p.x < 9 && p.z < 41) << "on the kept-out path: " << p.x << ", " << p.z;
        EXPECT_EQ(p.y, 0);
        for (size_t j = 0; j < i; ++j) EXPECT_GE(glm::distance(p, Where(placements[j])), 2.0f - 1e-4f);
    }
    // The same seed places the same; another seed elsewhere.
    auto* again = Scatter({});
    // Whole matrices are compared, so scale and turn have to repeat as well as position.
    EXPECT_EQ(again->placements(), placements);
    auto* other = Scatter({.seed = 4});
    EXPECT_NE(Where(other->placements()[0]), Where(placements[0]));
}

TEST_F(SceneryScatterTest, ACrowdedAreaTakesWhatFitsAndARowIsEven) {
    // The default kept-out rect covers this whole 4 by 4 area, so it has to be replaced. A grid at
    // 0, 2 and 4 holds nine copies two apart, far below the 100 asked for, and placing has to end
    // regardless.
    auto* crowded = Scatter({.shape = "Bush", .count = 100, .area = {0, 0, 4, 4}, .keepOut = glm::vec4(0)});
    EXPECT_LT(crowded->placements().size(), 12u);  // no more than fit two metres apart
    EXPECT_GT(crowded->placements().size(), 1u);

    // The area has no width, so the row runs along z at x 7: five copies over 8 units stand 8 / 4
    // = 2 apart, both ends included. Equal limits for scale and yaw leave nothing to chance.
    auto* fence = Scatter(
        {.shape = "Fence", .count = 5, .area = {7, 0, 7, 8}, .keepOut = glm::vec4(0), .scale = {1, 1}, .yaw = {90, 90}, .row = true});
    const auto& posts = fence->placements();
    ASSERT_EQ(posts.size(), 5u);
    for (size_t i = 0; i < posts.size(); ++i) {
        EXPECT_NEAR(Where(posts[i]).x, 7, 1e-5f);
        EXPECT_NEAR(Where(posts[i]).z, 2.0f * float(i), 1e-5f);
        // Column 0 is the copy's own x axis; at scale 1 and a quarter turn it lies along z. Its
        // sign is left open.
        EXPECT_NEAR(std::abs(posts[i][0].z), 1, 1e-5f);  // turned a quarter: the span runs along the row
    }
}

TEST_F(SceneryScatterTest, AllCopiesDrawAsOneBatchAndAnUnknownShapeDrawsNothing) {
    auto* camera = world.CreateObject("camera")->AddComponent<Camera>();
    // A narrow strip straight ahead of the camera, so that none of the 25 copies is culled and the
    // instance count can be exact.
    Scatter({.shape = "PineTree", .count = 25, .area = {-3, 15, 3, 40}, .keepOut = glm::vec4(0), .spacing = 1});
    Scatter({.shape = "NoSuchTree", .count = 25});
    DrawList list;
    list.Build(world, *camera);
    ASSERT_EQ(list.opaque().size(), 1u);
    EXPECT_EQ(list.opaque()[0].instances.size(), 25u);
    EXPECT_EQ(list.opaque()[0].mesh, SceneryMesh::Shared("PineTree"));
}

TEST(SceneryMeshTest, EveryShapeIsColouredAndFacesOutwardAsItsNormalsSay) {
    // Without this an empty list of shapes would skip the loop and pass.
    ASSERT_FALSE(SceneryMesh::shapes().empty());
    for (const std::string& shape : SceneryMesh::shapes()) {
        Mesh* mesh = SceneryMesh::Shared(shape);
        ASSERT_NE(mesh, nullptr) << shape;
        EXPECT_GT(mesh->triangleCount(), 10u) << shape;
        EXPECT_EQ(mesh->colors().size(), mesh->vertexCount()) << shape;
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // The cross product follows the order of the corners, so a triangle wound against its
            // normal gives a negative value, and one without area gives 0, which fails as well.
            ASSERT_GT(glm::dot(face, mesh->normals()[t[i]]), 0) << shape << " triangle " << i / 3;
        }
        EXPECT_LT(mesh->bounds().min().y, 0.05f) << shape << " stands on the ground";
    }
    EXPECT_EQ(SceneryMesh::Shared("NoSuchTree"), nullptr);
}

}  // namespace
