#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Font;
using Engine::Rect;
using Engine::TextAnchor;

const Font& font() { return Font::Default(); }

// Bounds of all glyph boxes.
Rect Ink(const std::vector<Engine::PlacedGlyph>& glyphs) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (const auto& g : glyphs) {
        low = glm::min(low, g.box.min());
        high = glm::max(high, g.box.max());
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST(TextTest, WidthGrowsWithTextAndSize) {
    const float small = font().MeasureWidth("LEVEL 1", 20);
    EXPECT_GT(small, 20);
    EXPECT_NEAR(font().MeasureWidth("LEVEL 1", 40), 2 * small, 1e-3f);
    EXPECT_GT(font().MeasureWidth("LEVEL 10", 20), small);
    // The widest line counts.
    EXPECT_FLOAT_EQ(font().MeasureWidth("LEVEL 1\nLV", 20), small);
}

TEST(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    const Rect box{0, 0, 400, 200};
    const float size = 40;
    // "H" has its outline on the baseline and the cap height above it.
    struct Case {
        TextAnchor anchor;
        float left;      // where the pen starts
        float baseline;
    };
    const float width = font().MeasureWidth("H", size);
    const float block = font().Ascent(size) - font().Descent(size);
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 200 - font().Ascent(size)},
        {TextAnchor::MiddleCenter, (400 - width) / 2, 100 + block / 2 - font().Ascent(size)},
        {TextAnchor::LowerRight, 400 - width, -font().Descent(size)},
    };
    for (const Case& c : cases) {
        const auto glyphs = font().Layout("H", size, box, c.anchor);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_NEAR(glyphs[0].box.y, c.baseline, 1e-3f) << int(c.anchor);
        EXPECT_GE(glyphs[0].box.x, c.left) << int(c.anchor);
        EXPECT_LE(glyphs[0].box.max().x, c.left + width) << int(c.anchor);
    }
}

TEST(TextTest, LinesStackDownwardsAndSpacesTakeRoomUnlisted) {
    const auto glyphs = font().Layout("H H\nH", 30, Rect{0, 0, 300, 300}, TextAnchor::UpperLeft);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(glyphs[2].box.y, glyphs[0].box.y - font().LineHeight(30));
    EXPECT_NEAR(glyphs[1].box.x - glyphs[0].box.x,
                font().Advance('H', 30) + font().Advance(' ', 30) + font().Kerning('H', ' ', 30) +
                    font().Kerning(' ', 'H', 30),
                1e-3f);
}

TEST(TextTest, Utf8DecodesToCodepoints) {
    const auto glyphs = font().Layout("é€", 20, Rect{0, 0, 100, 100}, TextAnchor::UpperLeft);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].codepoint, 0xE9u);
    EXPECT_EQ(glyphs[1].codepoint, 0x20ACu);
    EXPECT_GT(font().Rasterize(0xE9, 32).width, 0);
}

TEST(TextTest, ALabelLaysItsTextOutInItsRectangle) {
    Engine::World world;
    auto* object = world.CreateObject("label");
    object->AddComponent<Engine::RectTransform>()->PlaceAt({300, 100}, {0, 0});
    auto* label = object->AddComponent<Engine::Text>();
    label->text("50%");
    label->fontSize(36);
    label->alignment(TextAnchor::MiddleCenter);
    const Rect ink = Ink(label->Layout());
    // Centred about the rectangle's centre, the pivot (0, 0).
    EXPECT_NEAR(ink.center().x, 0, 3);
}

TEST(TextTest, FilesThatAreNoFontsAreRefusedByName) {
    try {
        Font::Load(SPELLPATH_SOURCE_DIR "/CMakeLists.txt");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("CMakeLists.txt"), std::string::npos);
    }
    EXPECT_THROW(Font::Load("/no/such/font.ttf"), std::runtime_error);
}

}  // namespace
