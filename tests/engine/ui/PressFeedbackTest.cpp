/*
 * Checks that a pressed button shrinks and darkens, and gets its own scale and colour back however
 * the press ends. Tests press through the fixture's input and then read the colour, the scale or
 * the width the canvas would draw.
 */
#include "engine/ui/PressFeedback.h"

#include "UiFixture.h"

namespace {

constexpr glm::vec2 kCentre{270, 480};
constexpr glm::vec2 kCorner{20, 20};

// A button of 200 × 100 units (100 × 50 pixels) in the middle of the screen.
struct PressFeedbackTest : UiFixture {
    Engine::ImageWidget* button = Image("button", canvas, {0, 0}, {200, 100});
    // Must stay below the button, which it uses while members are initialised in order.
    Engine::PressFeedback* feedback = button->sceneObject().AddComponent<Engine::PressFeedback>();

    PressFeedbackTest() { button->color({0.2f, 0.8f, 0.3f, 1}); }
    // The button's drawn width in pixels.
    float Width() {
        // Measured from the collected draw items, so scale and layout both count; -1 means the
        // button was not drawn.
        std::vector<Engine::CanvasItem> items;
        canvas->Collect(items);
        for (const auto& item : items)
            if (item.graphic == button) return item.screenCorners[3].x - item.screenCorners[0].x;
        return -1;
    }
};

TEST_F(PressFeedbackTest, ShrinksAndDarkensWhilePressedAndComesBackOnRelease) {
    const float rest = Width();
    EXPECT_NEAR(rest, 100, 0.5f);
    Down(kCentre);
    EXPECT_TRUE(feedback->pressed());
    EXPECT_NEAR(Width(), rest * 0.92f, 0.5f);
    EXPECT_LT(button->color().g, 0.8f * 0.9f);
    EXPECT_EQ(button->color().a, 1);

    Up(kCorner);  // released off the button: it still comes back
    EXPECT_FALSE(feedback->pressed());
    EXPECT_NEAR(Width(), rest, 0.5f);
    EXPECT_EQ(button->color(), glm::vec4(0.2f, 0.8f, 0.3f, 1));
}

TEST_F(PressFeedbackTest, HiddenMidPressItComesBackAsItWasAndAPressElsewhereLeavesItAlone) {
    Down(kCentre);
    // No release arrives here: deactivation itself must undo the effect, before any frame runs.
    button->sceneObject().SetActive(false);
    EXPECT_FALSE(feedback->pressed());
    EXPECT_EQ(button->color(), glm::vec4(0.2f, 0.8f, 0.3f, 1));
    EXPECT_EQ(button->transform().localScale(), glm::vec3(1));
    button->sceneObject().SetActive(true);
    Up(kCentre);

    Down(kCorner);
    EXPECT_FALSE(feedback->pressed());
    EXPECT_EQ(button->transform().localScale(), glm::vec3(1));
}

}  // namespace
