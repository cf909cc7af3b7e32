/*
 * Checks the generated primitive meshes and the filter that hands them out. One table-driven test
 * measures six standard shapes and walks their triangles, so that bad indices, wrong normals and
 * flipped faces are reported under the shape's name. The smaller tests cover what the table leaves
 * out: the quad's facing, custom sizes, normals rebuilt from the triangles, and a filter going
 * from a primitive to a mesh made by code.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/PrimitiveMesh.h"

namespace {

using Engine::PrimitiveMesh;
using Engine::PrimitiveType;

struct Expected {
    PrimitiveType type;
    // Full extents, not half extents; a flat shape has 0 on the axis it faces.
    glm::vec3 size;
};

// Every primitive of the standard size: bounds as documented, valid indices,
// unit normals, and outward winding (cross(b - a, c - a) along the normals),
// which the GL back end's face culling relies on.
TEST(PrimitiveMeshTest, StandardPrimitivesHaveTheirSizesAndWindOutward) {
    const Expected cases[] = {
        {PrimitiveType::Box, {1, 1, 1}},      {PrimitiveType::Sphere, {1, 1, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
        {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        const Engine::Mesh* mesh = PrimitiveMesh::Shared(c.type);
        ASSERT_NE(mesh, nullptr);
        SCOPED_TRACE(mesh->name());
        glm::vec3 size = mesh->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        EXPECT_NEAR(glm::length(mesh->bounds().center), 0, 1e-4f);
        ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
        ASSERT_EQ(mesh->uv().size(), mesh->vertexCount());
        ASSERT_GT(mesh->triangleCount(), 0u);
        int inward = 0;
        const auto& t = mesh->triangles();
        for (size_t i = 0; i < t.size(); i += 3) {
            // Indices are checked before they are used, and ASSERT leaves the test on a bad one,
            // so the vertex reads below never see it.
            for (int k = 0; k < 3; ++k) ASSERT_LT(size_t(t[i + k]), mesh->vertexCount());
            const auto& v = mesh->vertices();
            glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (glm::length(face) < 1e-7f) continue;  // the poles' degenerate triangles
            // The sum stays unnormalised because the sign of the dot product is enough. Taking all
            // three corners suits curved shapes, whose vertex normals differ from the face's own.
            glm::vec3 normal = mesh->normals()[t[i]] + mesh->normals()[t[i + 1]] + mesh->normals()[t[i + 2]];
            if (glm::dot(face, normal) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
        for (const auto& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1, 1e-4f);
    }
    EXPECT_EQ(PrimitiveMesh::Shared(PrimitiveType::None), nullptr);
}

TEST(PrimitiveMeshTest, QuadFacesACameraLookingAlongPlusZ) {
    auto quad = PrimitiveMesh::Quad();
    for (const auto& n : quad->normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

TEST(PrimitiveMeshTest, SizedPrimitivesAndShortCapsules) {
    EXPECT_NEAR(PrimitiveMesh::Box({2, 3, 4})->bounds().size().z, 4, 1e-5f);
    // A capsule shorter than its diameter is a sphere, not an inside-out shape.
    auto capsule = PrimitiveMesh::Capsule(0.5f, 0.4f);
    // Radius 0.5 means a diameter of 1, so the asked height of 0.4 comes out as 1.
    EXPECT_NEAR(capsule->bounds().size().y, 1, 1e-4f);
}

TEST(PrimitiveMeshTest, RecalculatedNormalsFollowTheWinding) {
    auto box = PrimitiveMesh::Box();
    // A copy, so the expected normals survive the clearing below.
    auto expected = box->normals();
    box->normals({});
    box->RecalculateNormals();
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(glm::dot(box->normals()[i], expected[i]), 1, 1e-5f);
}

TEST(PrimitiveMeshTest, FilterOwnsCodeMadeMeshesAndFallsBackToItsPrimitive) {
    Engine::MeshFilter filter;
    filter.primitive(PrimitiveType::Sphere);
    EXPECT_EQ(filter.sharedMesh(), PrimitiveMesh::Shared(PrimitiveType::Sphere));
    filter.mesh(PrimitiveMesh::Box());
    // A mesh given to the filter takes precedence over the primitive set before it.
    EXPECT_EQ(filter.sharedMesh()->name(), "Box");
    EXPECT_EQ(PrimitiveMesh::Parse("Cylinder"), PrimitiveType::Cylinder);
    EXPECT_EQ(PrimitiveMesh::Parse("cube"), PrimitiveType::None);
}

}  // namespace
