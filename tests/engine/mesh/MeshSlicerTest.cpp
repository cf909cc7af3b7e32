#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshSlicer.h"
#include "engine/mesh/PrimitiveMesh.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/data/Content.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "fixtures/mesh/HumanoidModel.h"


namespace {

using namespace Engine;

MeshData Primitive(std::unique_ptr<Mesh> mesh) { return MeshData::Of(*mesh); }

MeshData Box(const glm::vec3& size = glm::vec3(1)) { return Primitive(PrimitiveMesh::Box(size)); }

// A box of size 2 with a box of size 1 hollowed out of its middle (inner faces turned inwards).
MeshData HollowBox() {
    MeshData mesh = Box(glm::vec3(2));
    MeshData inner = Box();
    int first = int(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), inner.vertices.begin(), inner.vertices.end());
    for (const auto& n : inner.normals) mesh.normals.push_back(-n);
    mesh.uv.insert(mesh.uv.end(), inner.uv.begin(), inner.uv.end());
    for (size_t t = 0; t < inner.triangles.size(); t += 3)
        mesh.triangles.insert(mesh.triangles.end(),
                              {inner.triangles[t] + first, inner.triangles[t + 2] + first, inner.triangles[t + 1] + first});
    return mesh;
}

// The melee enemy's body from content, its arms and a leg turned away from the rest pose. It is read
// from the characters' showroom, which shows the bodies without the game's components (the enemy
// template names game types the engine does not know), and placed at the origin.
MeshData PosedContentBody() {
    RegisterAnimationTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    World world;
    world.System<Content>().Open(std::string(SPELLPATH_SOURCE_DIR) + "/content");
    std::unique_ptr<SceneObject> body;
    for (auto& root : world.System<Content>().ReadScene("characters"))
        if (root->name() == "MeleeEnemy") body = std::move(root);
    body->transform().localPosition({0, 0, 0});
    body->transform().localRotation(glm::quat(1, 0, 0, 0));
    SceneObject* enemy = world.Attach(std::move(body));
    auto* skin = enemy->GetComponentInChildren<SkinnedMeshRenderer>();
    enemy->Find("Model/Hips/Spine/Chest/LeftUpperArm")->transform().localEulerAngles({0, 0, 40});
    enemy->Find("Model/Hips/RightUpperLeg")->transform().localEulerAngles({-25, 0, 0});
    return MeshData::Of(skin->posedMesh());
}

MeshData PosedHumanoid(int detail = 16) {
    World world;
    auto model = Fixtures::MakeHumanoid(world, detail);
    Fixtures::Pose(model);
    return MeshData::Of(model.skin->posedMesh());
}

// Edges (by position) that are not shared by exactly two triangles running
// them in opposite directions. Triangles with two equal corners are ignored.
int OpenEdges(const SlicePiece& piece) {
    const auto& p = piece.mesh.vertices;
    auto key = [&](int i) { return std::make_tuple(p[i].x, p[i].y, p[i].z); };
    std::map<std::tuple<float, float, float>, int> welded;
    auto id = [&](int i) { return welded.try_emplace(key(i), int(welded.size())).first->second; };
    std::map<std::pair<int, int>, int> directed;
    auto add = [&](const std::vector<int>& triangles) {
        for (size_t t = 0; t < triangles.size(); t += 3) {
            int a = id(triangles[t]), b = id(triangles[t + 1]), c = id(triangles[t + 2]);
            if (a == b || b == c || c == a) continue;
            ++directed[{a, b}];
            ++directed[{b, c}];
            ++directed[{c, a}];
        }
    };
    add(piece.mesh.triangles);
    add(piece.capTriangles);
    int open = 0;
    for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) ++open;
    }
    return open;
}

// Largest distance of a piece's vertex to the wrong side of the plane.
float WrongSide(const SlicePiece& piece, const glm::vec3& point, const glm::vec3& normal, float sign) {
    float worst = 0;
    glm::vec3 n = glm::normalize(normal);
    for (const auto& v : piece.mesh.vertices) worst = std::max(worst, -sign * glm::dot(n, v - point));
    return worst;
}

struct ClosedCut {
    const char* name;
    MeshData (*mesh)();
    glm::vec3 point, normal;
};

class ClosedMeshCut : public ::testing::TestWithParam<ClosedCut> {};

TEST_P(ClosedMeshCut, PiecesAreClosedOnTheirSidesAndKeepTheVolume) {
    const ClosedCut& c = GetParam();
    MeshData mesh = c.mesh();
    MeshSlice slice = MeshSlicer::Slice(mesh, c.point, c.normal);
    ASSERT_TRUE(slice.cut);
    EXPECT_EQ(OpenEdges(slice.positive), 0);
    EXPECT_EQ(OpenEdges(slice.negative), 0);
    EXPECT_FALSE(slice.positive.capTriangles.empty());
    EXPECT_EQ(slice.positive.capTriangles.size(), slice.negative.capTriangles.size());
    double whole = MeshSlicer::Volume(mesh, mesh.triangles);
    EXPECT_GT(slice.positive.volume, 0);
    EXPECT_GT(slice.negative.volume, 0);
    EXPECT_NEAR(slice.positive.volume + slice.negative.volume, whole, whole * 1e-3);
    EXPECT_LT(WrongSide(slice.positive, c.point, c.normal, 1), 1e-4f);
    EXPECT_LT(WrongSide(slice.negative, c.point, c.normal, -1), 1e-4f);
    // The centre of each piece's volume lies on its own side.
    EXPECT_GT(glm::dot(c.normal, slice.positive.centroid - c.point), 0);
    EXPECT_LT(glm::dot(c.normal, slice.negative.centroid - c.point), 0);
}

const float kTilt = std::tan(glm::radians(10.0f));

INSTANTIATE_TEST_SUITE_P(
    Cuts, ClosedMeshCut,
    ::testing::Values(
        ClosedCut{"BoxAcross", [] { return Box(); }, {0, 0.1f, 0}, {0.2f, 1, 0.1f}},
        // Through two opposite edges: vertices on the plane, edges lying in it.
        ClosedCut{"BoxDiagonal", [] { return Box(); }, {0, 0, 0}, {1, 1, 0}},
        // A thin sliver off the top: long, flat triangles on both sides.
        ClosedCut{"BoxSliver", [] { return Box(); }, {0, 0.499f, 0}, {0, 1, 0}},
        // Along the equator and through the poles: rings of vertices in the
        // plane, the poles' triangles without area.
        ClosedCut{"SphereEquator", [] { return Primitive(PrimitiveMesh::Sphere()); }, {0, 0, 0}, {0, 1, 0}},
        ClosedCut{"SpherePoles", [] { return Primitive(PrimitiveMesh::Sphere()); }, {0, 0, 0}, {1, 0, 0}},
        ClosedCut{"CapsuleRing", [] { return Primitive(PrimitiveMesh::Capsule()); }, {0, 0.5f, 0}, {0, 1, 0}},
        ClosedCut{"CapsuleSlant", [] { return Primitive(PrimitiveMesh::Capsule()); }, {0, 0.3f, 0}, {0.5f, 1, 0.2f}},
        // A hollow: the cap is a ring, the inner loop a hole in it.
        ClosedCut{"HollowBox", HollowBox, {0, 0.2f, 0}, {0, 1, 0}},
        // Through both legs (two loops), as a sideways blow would cut.
        ClosedCut{"HumanoidLegs", [] { return PosedHumanoid(); }, {0, 0.6f, 0}, {kTilt, 1, 0}},
        // Through chest and both arms, one of them raised.
        ClosedCut{"HumanoidChest", [] { return PosedHumanoid(); }, {0, 1.3f, 0}, {-kTilt, 1, 0}},
        // Lengthwise: head, chest, hips and between the legs.
        ClosedCut{"HumanoidLengthwise", [] { return PosedHumanoid(); }, {0.02f, 0, 0}, {1, 0, 0.05f}},
        ClosedCut{"ContentBodyWaist", PosedContentBody, {0, 0.6f, 0}, {kTilt, 1, 0}},
        ClosedCut{"ContentBodyChest", PosedContentBody, {0, 1.25f, 0}, {-kTilt, 1, 0.1f}},
        ClosedCut{"ContentBodyLengthwise", PosedContentBody, {0.01f, 0, 0}, {1, 0, 0.05f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshSlicer, PlanesThatLeaveOneSideEmptyMakeNoCut) {
    MeshData box = Box();
    struct Case {
        const char* name;
        glm::vec3 point, normal;
    };
    for (const Case& c : {
             Case{"through a corner of the bounds, outwards", {0.5f, 0.5f, 0.5f}, {1, 1, 1}},
             Case{"through a corner of the bounds, along an edge", {0.5f, 0.5f, 0.5f}, {1, 1, 0}},
             Case{"in a face", {0, 0.5f, 0}, {0, 1, 0}},
             Case{"within rounding of a face", {0, 0.5f - 1e-7f, 0}, {0, -1, 0}},
             Case{"beside the body", {3, 0, 0}, {1, 0, 0}},
             Case{"without a normal", {0, 0, 0}, {0, 0, 0}},
         }) {
        MeshSlice slice = MeshSlicer::Slice(box, c.point, c.normal);
        EXPECT_FALSE(slice.cut) << c.name;
        EXPECT_TRUE(slice.positive.mesh.vertices.empty() && slice.negative.mesh.vertices.empty()) << c.name;
    }
}

TEST(MeshSlicer, TrianglesWithEqualCornersAreDropped) {
    MeshData box = Box();
    box.triangles.insert(box.triangles.end(), {0, 0, 1, 2, 5, 2});
    MeshSlice slice = MeshSlicer::Slice(box, {0, 0, 0}, {0, 1, 0});
    ASSERT_TRUE(slice.cut);
    EXPECT_EQ(OpenEdges(slice.positive), 0);
    EXPECT_EQ(OpenEdges(slice.negative), 0);
}

TEST(MeshSlicer, ColoursGoAlongAndTheCapTakesTheColourWhereItWasCut) {
    MeshData box = Box();
    for (const auto& p : box.vertices) box.colors.push_back({p.y + 0.5f, 0, 1, 1});  // red grows upwards
    MeshSlice slice = MeshSlicer::Slice(box, {0, 0.1f, 0}, {0, 1, 0});
    ASSERT_TRUE(slice.cut);
    for (const SlicePiece* piece : {&slice.positive, &slice.negative}) {
        ASSERT_EQ(piece->mesh.colors.size(), piece->mesh.vertices.size());
        for (size_t i = 0; i < piece->mesh.vertices.size(); ++i)
            EXPECT_NEAR(piece->mesh.colors[i].r, piece->mesh.vertices[i].y + 0.5f, 1e-5f);
        for (int index : piece->capTriangles) EXPECT_NEAR(piece->mesh.colors[index].r, 0.6f, 1e-5f);
    }
}

TEST(MeshSlicer, OpenMeshesAreCutWithoutCapsWhereNoLoopCloses) {
    // A flat sheet: the section is a line.
    MeshData sheet = Primitive(PrimitiveMesh::Plane({2, 2}, 4));
    MeshSlice flat = MeshSlicer::Slice(sheet, {0.3f, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(flat.cut);
    EXPECT_TRUE(flat.positive.capTriangles.empty());
    EXPECT_TRUE(flat.negative.capTriangles.empty());

    // A bowl (a sphere without its top rows): across, the section closes;
    // lengthwise it runs out at the rim.
    MeshData bowl = Primitive(PrimitiveMesh::Sphere(0.5f, 16, 8));
    bowl.triangles.resize(bowl.triangles.size() - 16 * 2 * 3 * 2);
    MeshSlice across = MeshSlicer::Slice(bowl, {0, -0.1f, 0}, {0, 1, 0});
    ASSERT_TRUE(across.cut);
    EXPECT_FALSE(across.negative.capTriangles.empty());
    EXPECT_EQ(OpenEdges(across.negative), 0);
    MeshSlice lengthwise = MeshSlicer::Slice(bowl, {0.05f, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(lengthwise.cut);
    EXPECT_TRUE(lengthwise.positive.capTriangles.empty());
}

}  // namespace

namespace {

// Planes at random through the middle of closed meshes, snapped now and then
// to the mesh's own vertices and edges (so that the plane runs through them).
TEST(MeshSlicer, RandomPlanesKeepPiecesClosedAndTheVolume) {
    struct Body {
        const char* name;
        MeshData mesh;
    };
    std::vector<Body> bodies;
    bodies.push_back({"sphere", Primitive(PrimitiveMesh::Sphere(0.5f, 12, 8))});
    bodies.push_back({"hollow box", HollowBox()});
    bodies.push_back({"humanoid", PosedHumanoid(12)});
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    for (const Body& body : bodies) {
        const double whole = MeshSlicer::Volume(body.mesh, body.mesh.triangles);
        glm::vec3 low(1e9f), high(-1e9f);
        for (const auto& p : body.mesh.vertices) low = glm::min(low, p), high = glm::max(high, p);
        int cuts = 0;
        for (int i = 0; i < 80; ++i) {
            glm::vec3 normal(next() - 0.5f, next() - 0.5f, next() - 0.5f);
            if (i % 4 == 0) normal = {0, 1, 0};  // along the axes, where rows of vertices lie in the plane
            glm::vec3 point = low + (high - low) * glm::vec3(next(), next(), next());
            if (i % 3 == 0) point = body.mesh.vertices[size_t(next() * body.mesh.vertices.size())];
            if (i % 5 == 1) {  // through a whole edge of a triangle
                size_t t = size_t(next() * (body.mesh.triangles.size() / 3)) * 3;
                point = body.mesh.vertices[body.mesh.triangles[t]];
                normal = glm::cross(body.mesh.vertices[body.mesh.triangles[t + 1]] - point, normal);
            }
            MeshSlice slice = MeshSlicer::Slice(body.mesh, point, normal);
            if (!slice.cut) continue;
            ++cuts;
            ASSERT_EQ(OpenEdges(slice.positive) + OpenEdges(slice.negative), 0) << body.name << " plane " << i;
            ASSERT_NEAR(slice.positive.volume + slice.negative.volume, whole, whole * 1e-3) << body.name << " plane " << i;
        }
        EXPECT_GT(cuts, 40) << body.name;
    }
}

}  // namespace
