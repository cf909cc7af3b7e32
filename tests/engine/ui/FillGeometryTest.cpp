#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::FillGeometry;
using Engine::FillMethod;
using Engine::FillVertex;
using Engine::Rect;

const Rect kRect{10, 20, 200, 100};

float SignedArea(const FillVertex& a, const FillVertex& b, const FillVertex& c) {
    const glm::vec2 u = b.position - a.position, v = c.position - a.position;
    return 0.5f * (u.x * v.y - u.y * v.x);
}

struct Coverage {
    float area = 0;
    glm::vec2 low{1e9f}, high{-1e9f};
    bool counterClockwise = true;
};

Coverage Cover(const std::vector<FillVertex>& vertices) {
    Coverage c;
    EXPECT_EQ(vertices.size() % 3, 0u);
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

TEST(FillGeometryTest, CoveredPartFollowsMethodOriginAndDirection) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float fraction;           // of the rectangle's area
        glm::vec2 low, high;      // bounds of the covered part, in 0..1 of the rectangle
    };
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
            EXPECT_NEAR(cover.low[axis], kRect.min()[axis] + c.low[axis] * kRect.size()[axis], 1e-3f) << what;
            EXPECT_NEAR(cover.high[axis], kRect.min()[axis] + c.high[axis] * kRect.size()[axis], 1e-3f) << what;
        }
    }
}

TEST(FillGeometryTest, RadialSweepEndsOnTheRayAtItsAngle) {
    // A third of a turn clockwise from the bottom ends at 150 degrees on the unit square.
    const auto vertices = FillGeometry::Build(Rect{-1, -1, 2, 2}, FillMethod::Radial360, 0, true, 1.0f / 3);
    bool found = false;
    for (const FillVertex& v : vertices)
        found = found || (std::abs(v.position.x + 1) < 1e-4f && std::abs(v.position.y - std::tan(glm::radians(30.0f))) < 1e-4f);
    EXPECT_TRUE(found);
}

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
    image->fillAmount(0.3f);
    EXPECT_NEAR(Cover(image->Geometry()).area, 200 * 100, 0.05f);
    image->imageType(Engine::ImageWidget::Type::Filled);
    EXPECT_NEAR(Cover(image->Geometry()).area, 0.3f * 200 * 100, 0.05f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
}

}  // namespace
