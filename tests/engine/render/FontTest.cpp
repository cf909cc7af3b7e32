/*
 * Checks the default font's measuring, its glyph layout and the atlas image behind it, then what
 * happens with characters and files it can't provide. Layout uses a y axis that points up from the
 * first line's baseline.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace {

using Engine::Font;

TEST(FontTest, MeasuresAndLaysOutLinesAtAnySize) {
    const Font* font = Font::Default();
    ASSERT_NE(font, nullptr);
    glm::vec2 one = font->Measure("Wallet", 20);
    glm::vec2 two = font->Measure("Wallet", 40);
    EXPECT_NEAR(two.x, one.x * 2, 1e-3f);
    EXPECT_NEAR(font->Measure("Wallet\nok", 20).y, font->lineHeight(20) * 2, 1e-3f);
    // The width is that of the widest line, here the first.
    EXPECT_FLOAT_EQ(font->Measure("Wallet\nok", 20).x, one.x);

    // The four quads are A, b, c and d in that order; neither the space nor the line break yields
    // one.
    auto glyphs = font->Layout("Ab c\nd", 32);
    ASSERT_EQ(glyphs.size(), 4u);  // the space draws nothing
    EXPECT_LT(glyphs[0].max.x, glyphs[1].max.x);
    EXPECT_LT(glyphs[3].max.y, glyphs[2].min.y);  // the second line is below the first
    EXPECT_GT(glyphs[0].max.y, 0);                // capitals stand on the baseline
    EXPECT_NEAR(glyphs[0].min.y, 0, 2);
}

TEST(FontTest, GlyphTexelsCoverTheirLetters) {
    const Font* font = Font::Default();
    auto glyph = font->Layout("I", 48).at(0);
    const Engine::Image& atlas = font->image();
    // uv holds two opposite corners as fractions of the atlas; their mean times its size is the
    // centre texel.
    int cx = int((glyph.uv.x + glyph.uv.z) * 0.5f * atlas.width());
    int cy = int((glyph.uv.y + glyph.uv.w) * 0.5f * atlas.height());
    EXPECT_GT(atlas.Pixel(cx, cy).a, 200);  // the middle of the stroke
}

TEST(FontTest, UnknownCharactersAndUnreadableFiles) {
    const Font* font = Font::Default();
    // Three bytes that form one UTF-8 character, so the fallback is one question mark wide, not
    // three.
    EXPECT_FLOAT_EQ(font->LineWidth("\xE2\x82\xAC", 20), font->LineWidth("?", 20));  // beyond Latin-1
    EXPECT_EQ(font->Layout("\xC3\xA9", 20).size(), 1u);  // Latin-1 letters are baked
    Engine::Log::Capture capture;
    EXPECT_EQ(Font::Load("/nonexistent.ttf"), nullptr);
    EXPECT_TRUE(capture.Contains("/nonexistent.ttf"));
}

}  // namespace
