/*
 * Checks where text lands inside its rectangle, for one line under several alignments and for
 * lines of different widths. Expected positions are computed from the font's own measurements, so
 * the tests do not depend on a particular typeface. Each test first makes sure that a font was
 * found, since its metrics are used from then on.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Font;
using Engine::TextAnchor;

struct TextTest : ::testing::Test {
    TextTest() {
        auto* object = world.CreateObject("label");
        // A 400 × 200 rectangle with its pivot at the lower-left corner.
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->pivot({0, 0});
        rect->PlaceAt({400, 200}, {0, 0});
        label = object->AddComponent<Engine::Text>();
        label->fontSize(40);
        font = label->font();
    }
    // Left edge and baseline of the first glyph of each line ("H" sits on its baseline).
    std::vector<glm::vec2> LineStarts() const {
        std::vector<glm::vec2> starts;
        // A glyph starts a new line when its bottom lies more than one unit below the previous
        // start. This relies on glyphs coming line by line and on text such as "H", whose bottoms
        // are level.
        for (const Font::Glyph& glyph : label->Layout())
            if (starts.empty() || glyph.min.y < starts.back().y - 1) starts.push_back(glyph.min);
        return starts;
    }

    Engine::World world;
    Engine::Text* label = nullptr;
    const Font* font = nullptr;
};

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    ASSERT_NE(font, nullptr);
    label->text("HH");
    const float width = font->LineWidth("HH", 40);
    // The descent is negative, so subtracting it adds the part below the baseline. In the middle
    // case the block's top is at 100 + block / 2, and the baseline lies one ascent lower.
    const float block = font->ascent(40) - font->descent(40);
    struct Case {
        TextAnchor anchor;
        float left, baseline;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 200 - font->ascent(40)},
        {TextAnchor::MiddleCenter, (400 - width) / 2, 100 + block / 2 - font->ascent(40)},
        {TextAnchor::LowerRight, 400 - width, -font->descent(40)},
    };
    const float bearing = font->Layout("HH", 40).front().min.x;  // ink starts a little right of the pen
    for (const Case& c : cases) {
        label->alignment(c.anchor);
        const auto starts = LineStarts();
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_NEAR(starts[0].x, c.left + bearing, 1e-3f) << int(c.anchor);
        // Compares ink, not the baseline itself, so the bottom of an "H" laid out alone is added.
        EXPECT_NEAR(starts[0].y, c.baseline + font->Layout("H", 40).front().min.y, 1e-3f) << int(c.anchor);
    }
}

TEST_F(TextTest, EachLineIsAlignedOnItsOwnAndStacksDownwards) {
    ASSERT_NE(font, nullptr);
    label->text("HHHH\nHH");
    label->alignment(TextAnchor::UpperCenter);
    const auto starts = LineStarts();
    ASSERT_EQ(starts.size(), 2u);
    // Centred lines differ at the left by half their difference in width. The side bearing is the
    // same for both and cancels out.
    EXPECT_NEAR(starts[1].x - starts[0].x, (font->LineWidth("HHHH", 40) - font->LineWidth("HH", 40)) / 2, 1e-3f);
    EXPECT_NEAR(starts[0].y - starts[1].y, font->lineHeight(40), 1e-3f);
}

}  // namespace
