/*
 * Loads the real element strip from the content folder and checks how its slots look: smaller and
 * paler with distance, a special background on the chosen one, and a fixed place near the bottom
 * of the screen. The fixture registers the component types, then opens the content, instantiates
 * the template and asks its scroll view for three cells. The helpers reach slots through that
 * view, so they work only after this setup.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/ElementChooseSlot.h"
#include "game/ui/PlayerElementsChoosePopup.h"
#include "game/ui/UiTypes.h"
#include "support/AuthoredField.h"

namespace {

using Client::Ui::ElementChooseSlot;
using TestSupport::AuthoredField;

// The authored element strip, shown with three slots.
struct ElementStripContentTest : ::testing::Test {
    ElementStripContentTest() {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        Client::Ui::RegisterUiTypes();
        auto& content = world.System<Engine::Content>();
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        strip = world.Instantiate(*content.LoadTemplate("templates/ui/element-strip.json"));
        strip->SetActive(true);
        // Limits the strip to three cells, so the helpers below take indices 0 to 2.
        strip->GetComponent<Client::Ui::PlayerElementsChoosePopup>()->scrollView()->cellsCount(3);
    }
    ElementChooseSlot& slot(int i) {
        auto* view = strip->GetComponent<Client::Ui::PlayerElementsChoosePopup>()->scrollView();
        return *view->GetCellTransform(i)->sceneObject().GetComponent<ElementChooseSlot>();
    }
    Engine::ImageWidget& background(int i) {
        return *AuthoredField<Engine::Ref<Engine::ImageWidget>>(slot(i), "_backgroundimage");
    }
    // Reads slot 0's own authored sprites, which serve as the reference for the other slots too.
    Engine::Sprite* sprite(const char* field) { return AuthoredField<Engine::Ref<Engine::Sprite>>(slot(0), field); }

    Engine::World world;
    Engine::SceneObject* strip = nullptr;
};

TEST_F(ElementStripContentTest, SlotsShrinkAndFadeWithDistanceDownToAFloor) {
    struct Case {
        float distance, scale, alpha;
    };
    // Both values fall in a straight line up to 130 and then stop: 65 is halfway, giving 0.9
    // between 1 and 0.8 and 0.75 between 1 and 0.5. At 450 they are the same as at 130.
    for (const Case& c : {Case{0, 1, 1}, Case{65, 0.9f, 0.75f}, Case{130, 0.8f, 0.5f}, Case{450, 0.8f, 0.5f}}) {
        slot(0).OnMoved(c.distance);
        EXPECT_NEAR(slot(0).transform().localScale().x, c.scale, 1e-6f) << c.distance;
        // The scale must be uniform: all three axes are compared with x.
        EXPECT_EQ(slot(0).transform().localScale(), glm::vec3(slot(0).transform().localScale().x)) << c.distance;
        EXPECT_EQ(background(0).color(), glm::vec4(1, 1, 1, c.alpha)) << c.distance;
    }
}

TEST_F(ElementStripContentTest, OnlyTheChosenSlotWearsTheSelectedBackground) {
    // Without two different sprites the checks below could not tell a chosen slot from the others.
    ASSERT_NE(sprite("_selectedSprite"), sprite("_unselectedSprite"));
    // Slot 0 is chosen from the start; the test selects nothing itself.
    EXPECT_EQ(background(0).sprite(), sprite("_selectedSprite"));
    EXPECT_EQ(background(1).sprite(), sprite("_unselectedSprite"));
    EXPECT_EQ(background(2).sprite(), sprite("_unselectedSprite"));
    slot(0).OnUnselected();
    EXPECT_EQ(background(0).sprite(), sprite("_unselectedSprite"));
}

TEST_F(ElementStripContentTest, TheChosenSlotSitsCentredNearTheBottomOnSmallAndLargeScreens) {
    for (const glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(1080, 1920)}) {
        // Lays the canvas out for the given size directly, so no frame has to run.
        strip->GetComponent<Engine::Canvas>()->UpdateLayout(screen);
        // Overlay canvases place widgets in screen pixels.
        const auto corners = slot(0).GetComponent<Engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their difference is the size and their mean
        // the centre. The width should come to 50 pixels on the 540 screen and 100 on the 1080
        // one.
        const glm::vec2 size = glm::vec2(corners[2] - corners[0]);
        const glm::vec2 centre = glm::vec2(corners[2] + corners[0]) * 0.5f;
        EXPECT_NEAR(centre.x, screen.x / 2, 1e-3f) << screen.x;
        EXPECT_GT(corners[0].y, 0) << screen.x;
        EXPECT_LT(corners[2].y, screen.y / 5) << screen.x;
        // About a tenth of the screen's width on either screen.
        EXPECT_NEAR(size.x, screen.x * 100 / 1080, 1e-3f) << screen.x;
    }
}

}  // namespace
