/*
 * Generates floors of several sizes from one tile template and checks which border pieces stay,
 * where the tiles land and what happens on a repeat. The creator copies the template into a holder
 * object beneath it and switches off the pieces between neighbouring tiles. The tests set a size,
 * call Generate and read the holder's children, whose order is row by row. Generate works at once,
 * so no frame is run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"
#include "game/stages/PlatformsCreator.h"

namespace {

// A unit-box tile scaled up (spacing follows the mesh's own depth, not the
// scaled one) with four border pieces; a live creator away from the origin
// with an empty holder.
struct PlatformsCreatorTest : ::testing::Test {
    Engine::World world;
    std::unique_ptr<Engine::SceneObject> tile = world.CreateDetached("Tile");
    PlatformsCreator* creator = nullptr;
    Engine::SceneObject* grid = nullptr;
    const glm::vec3 origin{10, 1, -4};

    PlatformsCreatorTest() {
        tile->transform().localScale({2, 1, 2});
        tile->AddComponent<Engine::MeshFilter>()->primitive(Engine::PrimitiveType::Box);
        // The order matters: it fixes the child indexes 0 to 3 that Borders reads, so the digits
        // stand for Right, Left, Near, Far.
        for (const char* edge : {"Right", "Left", "Near", "Far"}) tile->AddChild(world.CreateDetached(edge));
        Engine::SceneObject* object = world.CreateObject("Floor");
        object->transform().position(origin);
        // The creator is not handed this holder; it has to find it among the children of its own
        // object.
        grid = world.CreateObject("Grid", &object->transform());
        creator = object->AddComponent<PlatformsCreator>();
        creator->platformTemplate(tile.get());
    }

    // Each tile's border pieces left standing, "1" for active, children 0 to 3.
    std::vector<std::string> Borders() const {
        std::vector<std::string> all;
        for (int i = 0; i < grid->childCount(); ++i) {
            std::string borders;
            for (int edge = 0; edge < 4; ++edge) borders += grid->child(i)->child(edge)->activeSelf() ? '1' : '0';
            all.push_back(borders);
        }
        return all;
    }
};

TEST_F(PlatformsCreatorTest, OnlyTheOuterBorderKeepsItsPieces) {
    struct Case {
        int columns, rows;
        std::vector<std::string> borders;  // row by row, columns left to right
    };
    // In the 2 x 1 case the first tile reads "0111": its Right piece is off because a neighbour
    // stands there. The second reads "1011", with Left off. In 3 x 2 the middle tile of the first
    // row, "0010", keeps just Near.
    const Case cases[] = {
        {1, 1, {"1111"}},
        {2, 1, {"0111", "1011"}},
        {1, 3, {"1110", "1100", "1101"}},
        {3, 2, {"0110", "0010", "1010", "0101", "0001", "1001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        creator->platformSize({c.columns, c.rows});
        creator->Generate();
        EXPECT_EQ(Borders(), c.borders);
        for (int i = 0; i < grid->childCount(); ++i) {
            const Engine::Transform& placed = grid->child(i)->transform();
            // The remainder gives the column and the quotient the row. In the 3 x 2 case tile 4 is
            // column 1, row 1, so it is expected 3 along x and 3 along z from the origin, at (13,
            // 1, -1).
            const glm::vec3 expected = origin + glm::vec3(3.0f * (i % c.columns), 0, 3.0f * (i / c.columns));
            EXPECT_NEAR(glm::distance(placed.position(), expected), 0, 1e-5) << "tile " << i;
            EXPECT_EQ(placed.localScale(), glm::vec3(2, 1, 2));
            EXPECT_TRUE(grid->child(i)->activeSelf());
        }
    }
}

TEST_F(PlatformsCreatorTest, ASecondRunReplacesTheFirstAndNoRowsLeavesNone) {
    creator->platformSize({2, 2});
    creator->Generate();
    // Four tiles and not eight: the earlier ones are already gone when Generate returns.
    creator->Generate();
    EXPECT_EQ(grid->childCount(), 4);
    // 3 x 0 asks for no tiles, yet the four from before must still be cleared away.
    creator->platformSize({3, 0});
    creator->Generate();
    EXPECT_EQ(grid->childCount(), 0);
}

TEST_F(PlatformsCreatorTest, MissingPartsAreReportedNotCrashedOn) {
    creator->platformTemplate(nullptr);
    // A missing template surfaces as an exception that the caller can catch.
    EXPECT_THROW(creator->Generate(), std::runtime_error);
    world.DestroyImmediate(grid);
    EXPECT_THROW(creator->Generate(), std::runtime_error);
}

}  // namespace
