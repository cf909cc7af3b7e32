#include <algorithm>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "AppIcon.h"

namespace {

// The installed icon is the drawing's output: redraw it with
// `spellpath-make-icon app/spellpath.png` after changing the drawing.
TEST(AppIconTest, TheCommittedIconIsTheDrawing) {
    auto committed = Engine::Image::Load(SPELLPATH_SOURCE_DIR "/app/spellpath.png");
    ASSERT_TRUE(committed);
    Engine::Image drawn = Spellpath::AppIcon::Draw(256);
    ASSERT_EQ(committed->width(), drawn.width());
    ASSERT_EQ(committed->height(), drawn.height());
    // One step of rounding either way: other compilers' flags may round a
    // float differently, a changed drawing moves far more.
    int worst = 0;
    for (size_t i = 0; i < drawn.pixels().size(); ++i)
        worst = std::max(worst, std::abs(int(committed->pixels()[i]) - int(drawn.pixels()[i])));
    EXPECT_LE(worst, 1);
    EXPECT_EQ(drawn.Pixel(0, 0).a, 0);        // rounded corners stay clear
    EXPECT_EQ(drawn.Pixel(128, 128).a, 255);  // the tile is opaque
}

}  // namespace
