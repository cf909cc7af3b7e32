/*
 * Checks the triangles that filled and nine-sliced images are drawn with, first on the geometry
 * builders alone and then through an image widget. Triangle lists are reduced to a total area,
 * bounds and winding, which together pin down the covered shape without fixing how it is cut into
 * triangles. Single vertices are looked up only where an exact point or its uv matters. Vertex
 * counts are compared for slices, where six vertices make one cell.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/FillGeometry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SlicedGeometry.h"

namespace {

using Engine::FillGeometry;
using Engine::FillMethod;
using Engine::FillVertex;
using Engine::Rect;

// Spans x from 10 to 210 and y from 20 to 120. The offset and the unequal sides expose a forgotten
// origin or swapped axes.
const Rect kRect{10, 20, 200, 100};

// Half the cross product of two edges: positive when the corners run counter-clockwise with y
// upwards. For (0, 0), (1, 0), (0, 1) it gives 0.5, and swapping two corners gives -0.5.
float SignedArea(const FillVertex& a, const FillVertex& b, const FillVertex& c) {
    const glm::vec2 u = b.position - a.position, v = c.position - a.position;
    return 0.5f * (u.x * v.y - u.y * v.x);
}

struct Coverage {
    float area = 0;
    // Starts inside out, so that the first vertex replaces both bounds.
    glm::vec2 low{1e9f}, high{-1e9f};
    bool counterClockwise = true;
};

// Adds signed areas, so the sum is the covered area only if triangles do not overlap and wind the
// same way; a reversed one would subtract. Triangles of zero area pass the winding check. An empty
// list gives area 0 and leaves the bounds inside out.
Coverage Cover(const std::vector<FillVertex>& vertices) {
    Coverage c;
    EXPECT_EQ(vertices.size() % 3, 0u);
    // Stops before an incomplete last triple, because the size check above records a failure but
    // does not end the function.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const float area = SignedArea(vertices[i], vertices[i + 1], vertices[i + 2]);
        c.counterClockwise = c.counterClockwise && area >= 0;
        c.area += area;
    }
    for (const FillVertex& v : vertices) {
        c.low = glm::min(c.low, v.position);
        c.high = glm::max(c.high, v.position);
    }
    return c;
}

// Area and bounds are both needed: a quarter fill from the left and one from the right have the
// same area and differ only in their bounds.
TEST(FillGeometryTest, CoveredPartFollowsMethodOriginAndDirection) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float fraction;           // of the rectangle's area
        glm::vec2 low, high;      // bounds of the covered part, in 0..1 of the rectangle
    };
    // Radial cases measure their angle on the rectangle stretched to a square. An eighth of a turn
    // from the bottom thus ends exactly in the lower-left corner and covers 20000 / 8 = 2500; a
    // true 45 degrees on this 200 × 100 rectangle would cover only 1250. Three quarters of a turn
    // already touch all four sides, so there the bounds are full while the area is not.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {0, 0}, {0.25f, 1}},
        {FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.75f, 0}, {1, 1}},
        {FillMethod::Horizontal, 0, true, 1, 1, {0, 0}, {1, 1}},
        // Clockwise from the bottom turns towards the left first.
        {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0, 0}, {0.5f, 0.5f}},
        {FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.5f, 0}, {1, 0.5f}},
        {FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.5f, 0.5f}, {1, 1}},
        {FillMethod::Radial360, 3, true, 0.5f, 0.5f, {0, 0.5f}, {1, 1}},
        {FillMethod::Radial360, 0, true, 0.125f, 0.125f, {0, 0}, {0.5f, 0.5f}},
        {FillMethod::Radial360, 1, false, 0.75f, 0.75f, {0, 0}, {1, 1}},
        {FillMethod::Radial360, 0, true, 1, 1, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        const auto cover = Cover(FillGeometry::Build(kRect, c.method, c.origin, c.clockwise, c.amount));
        const std::string what = std::to_string(int(c.method)) + "/" + std::to_string(c.origin) + "/" +
                                 std::to_string(c.clockwise) + "/" + std::to_string(c.amount);
        EXPECT_NEAR(cover.area, c.fraction * kRect.width * kRect.height, 0.05f) << what;
        EXPECT_TRUE(cover.counterClockwise) << what;
        for (int axis = 0; axis < 2; ++axis) {
            // Turns the 0..1 bounds into the rectangle's own coordinates. A quarter filled from
            // the left, for example, must end at x = 10 + 0.25 * 200 = 60.
            EXPECT_NEAR(cover.low[axis], kRect.min()[axis] + c.low[axis] * kRect.size()[axis], 1e-3f) << what;
            EXPECT_NEAR(cover.high[axis], kRect.min()[axis] + c.high[axis] * kRect.size()[axis], 1e-3f) << what;
        }
    }
}

TEST(FillGeometryTest, RadialSweepEndsOnTheRayAtItsAngle) {
    // A third of a turn clockwise from the bottom ends at 150 degrees on the unit square.
    const auto vertices = FillGeometry::Build(Rect{-1, -1, 2, 2}, FillMethod::Radial360, 0, true, 1.0f / 3);
    // The ray at 150 degrees leaves this square through its left side, at x = -1 and y = tan 30° ≈
    // 0.577. The outline needs a vertex exactly there, whichever triangle carries it.
    bool found = false;
    for (const FillVertex& v : vertices)
        found = found || (std::abs(v.position.x + 1) < 1e-4f && std::abs(v.position.y - std::tan(glm::radians(30.0f))) < 1e-4f);
    EXPECT_TRUE(found);
}

// Zero and negative amounts must give no vertices at all, not triangles of zero area. An amount of
// 2.5 covers the rectangle once, as 1 does; a second turn would show up as extra area.
TEST(FillGeometryTest, AmountsOutsideTheRangeDrawClamped) {
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Radial360}) {
        EXPECT_TRUE(FillGeometry::Build(kRect, method, 0, true, 0).empty());
        EXPECT_TRUE(FillGeometry::Build(kRect, method, 0, true, -0.5f).empty());
        EXPECT_NEAR(Cover(FillGeometry::Build(kRect, method, 0, true, 2.5f)).area, kRect.width * kRect.height, 0.05f);
    }
}

TEST(FillGeometryTest, ImageFillsOnlyWhenFilled) {
    Engine::World world;
    auto* object = world.CreateObject("bar");
    object->AddComponent<Engine::RectTransform>()->PlaceAt({200, 100}, {0, 0});
    auto* image = object->AddComponent<Engine::ImageWidget>();
    // Set before the type is changed: the amount is stored but has no effect on an image that is
    // not filled. The area goes from 20000 to 6000 only once the type is Filled.
    image->fillAmount(0.3f);
    EXPECT_NEAR(Cover(image->Geometry()).area, 200 * 100, 0.05f);
    image->imageType(Engine::ImageWidget::Type::Filled);
    EXPECT_NEAR(Cover(image->Geometry()).area, 0.3f * 200 * 100, 0.05f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
}

// The vertex of a nine-slice at a position (its uv tells which part of the sprite is drawn there).
const FillVertex* At(const std::vector<FillVertex>& vertices, glm::vec2 position) {
    // Returns the first match, so where cells with different uvs meet, the order of the vertices
    // decides which one is seen. The pointer leads into the given vector and is valid only as long
    // as that is.
    for (const FillVertex& v : vertices)
        if (glm::length(v.position - position) < 1e-4f) return &v;
    return nullptr;
}

// A full slice has nine cells of six vertices, 54 in all. Cells without width or height are left
// out: losing the middle column leaves six cells and 36 vertices, and zero borders leave a single
// quad of 6. The inner corners follow from the borders, as in the first case: (10 + 30, 20 + 30) =
// (40, 50) and (210 - 30, 120 - 30) = (180, 90). Shrinking works per axis, so the third case keeps
// its 30 unit borders vertically.
TEST(SlicedGeometryTest, CornersKeepTheirSizeAndBordersShrinkTogetherWhenTheyDoNotFit) {
    struct Case {
        Rect rect;
        glm::vec4 border;        // left, bottom, right, top
        glm::vec2 lowerLeftInner; // where the lower-left corner cell ends
        glm::vec2 upperRightInner;
        size_t vertices;
    };
    // The borders take a quarter of the sprite on each side, whatever their drawn size, which puts
    // the inner corners at uv 0.25 and 0.75.
    const glm::vec4 uvBorder(0.25f, 0.25f, 0.25f, 0.25f);
    const Case cases[] = {
        {kRect, {30, 30, 30, 30}, {40, 50}, {180, 90}, 54},
        {kRect, {10, 20, 40, 5}, {20, 40}, {170, 115}, 54},
        // 120 + 120 across a 200 wide rectangle: both shrink to 100, the middle column goes.
        {kRect, {120, 30, 120, 30}, {110, 50}, {110, 90}, 36},
        {kRect, {0, 0, 0, 0}, {10, 20}, {210, 120}, 6},
    };
    for (const Case& c : cases) {
        const auto vertices = Engine::SlicedGeometry::Build(c.rect, c.border, uvBorder);
        const auto cover = Cover(vertices);
        EXPECT_EQ(vertices.size(), c.vertices);
        EXPECT_NEAR(cover.area, c.rect.width * c.rect.height, 0.05f);
        EXPECT_TRUE(cover.counterClockwise);
        const FillVertex* low = At(vertices, c.lowerLeftInner);
        const FillVertex* high = At(vertices, c.upperRightInner);
        // Both vertices must exist before their uvs are read below.
        ASSERT_TRUE(low && high) << c.border.x;
        if (c.vertices == 54) {  // where cells meet, two uvs share a position
            EXPECT_EQ(low->uv, glm::vec2(0.25f, 0.25f));
            EXPECT_EQ(high->uv, glm::vec2(0.75f, 0.75f));
        }
    }
    // A rectangle without width draws nothing, even though its borders are not zero.
    EXPECT_TRUE(Engine::SlicedGeometry::Build(Rect{0, 0, 0, 50}, {10, 10, 10, 10}, uvBorder).empty());
}

// The sprite's border of 16 is drawn 16 * 2 = 32 units wide, while its uv stays 16 / 64 = 0.25.
// The multiplier thus changes the drawn size of the corners, not the part of the sprite they show.
TEST(SlicedGeometryTest, ImageSlicesByItsSpritesBordersTimesItsMultiplier) {
    Engine::World world;
    auto* object = world.CreateObject("button");
    object->AddComponent<Engine::RectTransform>()->PlaceAt({200, 100}, {0, 0});
    auto* image = object->AddComponent<Engine::ImageWidget>();
    image->imageType(Engine::ImageWidget::Type::Sliced);
    // Without a sprite there are no borders: one plain quad.
    EXPECT_EQ(image->Geometry().size(), 6u);
    Engine::Sprite sprite;
    sprite.rect({0, 0, 64, 64});
    sprite.border({16, 16, 16, 16});
    image->sprite(&sprite);
    image->pixelsPerUnitMultiplier(2);
    const auto vertices = image->Geometry();
    ASSERT_EQ(vertices.size(), 54u);
    const glm::vec2 corner = image->rectTransform()->rect().min() + glm::vec2(32, 32);
    const FillVertex* inner = At(vertices, corner);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->uv, glm::vec2(0.25f, 0.25f));
}

}  // namespace
