/*
 * Writes small mesh assets as JSON into a scratch folder, loads them through the world's Content
 * and checks the mesh or the reported fault. The tests start from one valid quad and replace or
 * remove fields, so a failure can be traced to the field that was changed. A fault must name the
 * file, the JSON pointer to the bad value and a message that contains the expected words.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshTypes.h"

namespace {

using nlohmann::json;

// Mesh assets written to a scratch content folder and read back.
struct MeshAssetTest : ::testing::Test {
    // Content has to know the type "Engine::Mesh" before the first load, and one registration
    // serves the whole suite.
    static void SetUpTestSuite() { Engine::RegisterMeshTypes(); }
    MeshAssetTest() {
        std::filesystem::create_directories(root / "meshes");
        content.Open(root.string());
    }

    // A quad of two triangles, each corner its own part.
    static json Quad() {
        return {{"type", "Engine::Mesh"},
                {"vertices", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
                {"normals", {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
                {"uv", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                {"boneIndices", {0, 1, 2, -1}},
                {"triangles", {0, 1, 2, 0, 2, 3}}};
    }
    std::string Write(const std::string& name, const json& asset) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned. An older file of the same name is overwritten.
        std::ofstream(root / "meshes" / name) << asset.dump();
        return "meshes/" + name;
    }

    std::filesystem::path root = std::filesystem::path(SPELLPATH_BINARY_DIR) / "test-scratch" / "mesh-assets";
    Engine::World world;
    Engine::Content& content = world.System<Engine::Content>();
};

TEST_F(MeshAssetTest, AWellFormedMeshReadsWhole) {
    auto* mesh = content.Load<Engine::Mesh>(Write("quad.json", Quad()));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangleCount(), 2u);
    EXPECT_EQ(mesh->boneIndices(), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_FLOAT_EQ(mesh->bounds().size().y, 1);
}

TEST_F(MeshAssetTest, FieldsThatDoNotFitTogetherAreFaultsOfTheirField) {
    // Four vertices allow triangle indices 0 to 3. Five indices do not divide by three, and the 4
    // at position 5 is reported as "/triangles/5". A part index of -1 is accepted in the valid
    // quad, but -2 is not, nor is -1 as a vertex.
    const struct {
        const char* field;
        json value;
        const char* pointer;
        const char* message;
    } cases[] = {
        {"triangles", {0, 1, 2, 0, 2}, "/triangles", "three indices per triangle"},
        {"triangles", {0, 1, 2, 0, 2, 4}, "/triangles/5", "no vertex 4 (the mesh has 4)"},
        {"triangles", {0, 1, 2, -1, 2, 3}, "/triangles/3", "no vertex -1"},
        {"normals", {{0, 0, 1}}, "/normals", "1 entries for 4 vertices"},
        {"uv", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, "/uv", "5 entries for 4 vertices"},
        {"colors", {{1, 1, 1, 1}}, "/colors", "1 entries for 4 vertices"},
        {"boneIndices", {0, 1}, "/boneIndices", "2 entries for 4 vertices"},
        {"boneIndices", {0, 1, -2, 0}, "/boneIndices/2", "expected a part index"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A fresh quad per case keeps the faults from adding up. "colors" is not in the quad, so
        // that case adds the field.
        json asset = Quad();
        asset[c.field] = c.value;
        const std::string file = Write("bad-" + std::to_string(n++) + ".json", asset);
        SCOPED_TRACE(file);
        try {
            content.LoadAsset(file);
            // Reached only when the load does not throw, which must count as a failure too.
            ADD_FAILURE() << "read without a fault";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.file(), file);
            EXPECT_EQ(error.pointer(), c.pointer);
            EXPECT_NE(error.message().find(c.message), std::string::npos) << error.message();
        }
    }
}

TEST_F(MeshAssetTest, OptionalListsMayBeLeftOut) {
    json asset = Quad();
    // Vertices and triangles stay, and they must be enough for a mesh.
    for (const char* field : {"normals", "uv", "boneIndices"}) asset.erase(field);
    EXPECT_EQ(content.Load<Engine::Mesh>(Write("bare.json", asset))->vertexCount(), 4u);
}

}  // namespace
