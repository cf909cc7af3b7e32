/*
 * Checks how renderers share or copy materials and how a draw list groups what a camera sees into
 * batches. Tests add objects through the fixture, build the list for its camera and then read the
 * batches. Instances with the same material and mesh share a batch; opaque batches run from near
 * to far, transparent ones from far to near. Shadow casters are asked for separately, after a
 * build.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using namespace Engine;

struct MaterialAndBatchTest : ::testing::Test {
    MeshRenderer* Add(PrimitiveType type, Material& material, const glm::vec3& position) {
        auto* object = world.CreateObject("thing");
        object->transform().position(position);
        object->AddComponent<MeshFilter>()->primitive(type);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->sharedMaterial(&material);
        return renderer;
    }
    // Rebuilds the list first, so the count reflects changes made to objects, materials or the
    // camera since the last call.
    int DrawCalls() {
        list.Build(world, *camera);
        return list.drawCalls();
    }
    // The world has to stay declared above the camera, whose initialiser creates an object in it.
    World world;
    Material red, blue;
    Camera* camera = world.CreateObject("camera")->AddComponent<Camera>();
    DrawList list;
};

TEST_F(MaterialAndBatchTest, SharedMaterialChangesEveryUserAndACopyOnlyItsOwner) {
    MeshRenderer* a = Add(PrimitiveType::Box, red, {0, 0, 5});
    MeshRenderer* b = Add(PrimitiveType::Box, red, {1, 0, 5});
    red.name("Red");
    // The renderer hands out red itself, not a copy, so the change reaches b too.
    a->sharedMaterial()->color({1, 0, 0, 1});
    EXPECT_EQ(b->sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));

    // The first call copies the shared material and puts the copy in its place on this renderer; b
    // keeps using red.
    Material* own = a->material();
    EXPECT_NE(own, &red);
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(own->name(), "Red (Instance)");
    own->color({0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(red.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->sharedMaterial(), &red);

    // A Ref turns false once its object is gone, which lets the test look after the copy has been
    // destroyed. The raw pointer own must not be used past the next line.
    Ref<Material> dropped(own);
    a->sharedMaterial(&blue);  // the copy goes with its last use
    EXPECT_FALSE(dropped);
    // With blue assigned, asking for an own material makes a fresh copy again.
    EXPECT_NE(a->material(), &blue);
}

TEST_F(MaterialAndBatchTest, RenderersSharingMaterialAndMeshDrawInOneCall) {
    for (int i = 0; i < 5; ++i) Add(PrimitiveType::Box, red, {float(i), 0, 15});
    for (int i = 0; i < 3; ++i) Add(PrimitiveType::Sphere, red, {float(i), 2, 15});
    MeshRenderer* odd = Add(PrimitiveType::Box, blue, {0, -2, 15});
    Add(PrimitiveType::Box, blue, {1, -2, 15});
    // Ten objects make three pairs of material and mesh: five red boxes, three red spheres and two
    // blue boxes.
    EXPECT_EQ(DrawCalls(), 3);
    ASSERT_EQ(list.opaque().size(), 3u);
    EXPECT_EQ(list.opaque()[0].instances.size(), 5u);

    odd->material()->color({0, 0, 0, 1});  // its own copy: a batch of its own
    EXPECT_EQ(DrawCalls(), 4);
    odd->sceneObject().layer(3);
    // Clears bit 3 of the mask, so layer 3, where odd now is, is not drawn and its batch
    // disappears.
    camera->cullingMask(LayerMask{~(1 << 3)});
    EXPECT_EQ(DrawCalls(), 3);
    odd->sceneObject().SetActive(false);
    // With all bits set the layer hides nothing any more, so the count stays at 3 only because odd
    // is inactive.
    camera->cullingMask(LayerMask{-1});
    EXPECT_EQ(DrawCalls(), 3);
}

TEST_F(MaterialAndBatchTest, BlendedBatchesDrawFarthestFirst) {
    red.transparent(true);
    blue.transparent(true);
    Add(PrimitiveType::Box, red, {0, 0, 3});
    Add(PrimitiveType::Box, blue, {0, 0, 9});
    list.Build(world, *camera);
    ASSERT_EQ(list.transparent().size(), 2u);
    // Blue was added second but lies at depth 9 against red's 3, so it is painted first.
    EXPECT_EQ(list.transparent()[0].material, &blue);
    EXPECT_TRUE(list.opaque().empty());
}

TEST_F(MaterialAndBatchTest, OpaqueBatchesDrawFromTheirNearestInstanceOut) {
    Add(PrimitiveType::Box, red, {0, 0, 20});
    Add(PrimitiveType::Box, blue, {0, 0, 9});
    // Sorted by its first instance, at 20, red would follow the blue boxes at 9; its nearest one,
    // at 4, puts it in front.
    Add(PrimitiveType::Box, red, {0, 0, 4});  // brings the red batch nearest
    Add(PrimitiveType::Sphere, blue, {0, 0, 30});
    list.Build(world, *camera);
    ASSERT_EQ(list.opaque().size(), 3u);
    EXPECT_EQ(list.opaque()[0].material, &red);
    EXPECT_EQ(list.opaque()[1].material, &blue);
    EXPECT_EQ(list.opaque()[1].mesh, PrimitiveMesh::Shared(PrimitiveType::Box));
    EXPECT_EQ(list.opaque()[2].mesh, PrimitiveMesh::Shared(PrimitiveType::Sphere));
}

// The camera stands at the origin looking along +z.
TEST_F(MaterialAndBatchTest, CopiesOutOfViewAreLeftOutYetStillCastShadowsIntoIt) {
    Add(PrimitiveType::Box, red, {0, 0, 5});
    Add(PrimitiveType::Box, red, {0, 0, -5});     // behind the camera
    Add(PrimitiveType::Box, red, {40, 0, 5});     // far off to the side
    Add(PrimitiveType::Box, blue, {0, 0, 2000});  // beyond the far plane
    Add(PrimitiveType::Box, blue, {0, 0, 0.2f});  // straddles the near plane: partly seen
    Material sky;
    sky.shading(Shading::Sky);
    Add(PrimitiveType::Sphere, sky, {0, 0, 8});
    // One red box, the blue box at the near plane and the sky sphere remain.
    EXPECT_EQ(DrawCalls(), 3);
    ASSERT_EQ(list.opaque().size(), 3u);
    for (const DrawList::Batch& batch : list.opaque()) EXPECT_EQ(batch.instances.size(), 1u);

    // A sun's box over everything but the far one, which shines on the camera's view from behind it.
    const glm::mat4 sun = glm::orthoLH_NO(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f);
    // The matrix spans 50 units either way from the origin, so the boxes behind the camera and off
    // to the side count here, while the one at z 2000 does not. That makes three red casters and
    // one blue.
    const auto& casters = list.Casters(sun);
    ASSERT_EQ(casters.size(), 2u);  // the sky casts nothing
    EXPECT_EQ(casters[0].material, &red);
    EXPECT_EQ(casters[0].instances.size(), 3u);
    EXPECT_EQ(casters[1].instances.size(), 1u);
    EXPECT_EQ(list.opaque().size(), 3u);  // the camera's own batches stay as they were
}

// Only a skinned body is known to be closed, so only it may leave out its faces turned from the sun.
TEST_F(MaterialAndBatchTest, SkinnedBodiesCastAsClosedBodiesAndMeshesFromEitherSide) {
    Add(PrimitiveType::Box, red, {0, 0, 5});
    SceneObject* body = world.CreateObject("body");
    body->transform().position({2, 0, 5});
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    // Both objects use the same box mesh, so the flag can only come from the kind of renderer.
    skin->sharedMesh(PrimitiveMesh::Shared(PrimitiveType::Box));
    skin->sharedMaterial(&blue);
    list.Build(world, *camera);
    const auto& casters = list.Casters(glm::orthoLH_NO(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f));
    ASSERT_EQ(casters.size(), 2u);
    // Blue belongs to the skinned body alone, so the material tells which batch should be closed,
    // among the casters and in the camera's own list.
    for (const DrawList::Batch& batch : casters) EXPECT_EQ(batch.closed, batch.material == &blue);
    for (const DrawList::Batch& batch : list.opaque()) EXPECT_EQ(batch.closed, batch.material == &blue);
}

}  // namespace
