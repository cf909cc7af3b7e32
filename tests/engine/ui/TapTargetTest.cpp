/*
 * Checks the lookup that turns a name into a screen point to tap. A name may be that of a widget's
 * object or the click name of an action on it, and the point returned is in pixels, ready to be
 * used as pointer input. The tests cover a match by either name, misses, several matches and a
 * real click.
 */
#include <stdexcept>

#include "UiFixture.h"
#include "engine/ui/INamedClickTarget.h"
#include "engine/ui/TapTarget.h"

namespace {

// Stands in for the game's click actions: found by its own name.
struct NamedAction : Engine::Component, Engine::INamedClickTarget, Engine::IPointerClickHandler {
    std::string actionName;
    int clicks = 0;
    const std::string& clickName() const override { return actionName; }
    void OnPointerClick(const Engine::PointerEventData&) override { ++clicks; }
};

struct TapTargetTest : UiFixture {
    NamedAction* Button(const std::string& object, const std::string& action, glm::vec2 position) {
        auto* button = Image(object, canvas, position, {200, 100})->sceneObject().AddComponent<NamedAction>();
        button->actionName = action;
        return button;
    }
};

TEST_F(TapTargetTest, FindsWidgetsByObjectNameOrClickNameAtTheirScreenCentre) {
    Button("NextButton", "win.next", {200, -400});
    // Half a pixel per canvas unit: (200, -400) units from the centre become (100, -200) pixels.
    const glm::vec2 expected{270 + 100, 480 - 200};
    EXPECT_EQ(Engine::FindTapTarget(world, "NextButton"), expected);
    EXPECT_EQ(Engine::FindTapTarget(world, "win.next"), expected);
}

TEST_F(TapTargetTest, IgnoresInactiveWidgetsAndDisabledActionsAndNamesTheMiss) {
    Button("Hidden", "fail.retry", {0, 0})->sceneObject().SetActive(false);
    // Only the action is off here, so its click name must no longer be found.
    Button("Shown", "win.next", {0, 0})->enabled(false);
    for (const char* name : {"Hidden", "fail.retry", "win.next", "nothing"}) {
        try {
            Engine::FindTapTarget(world, name);
            // Reached only if the lookup did not throw.
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + name + "\""), std::string::npos);
        }
    }
}

// Siblings made later lie on top, so the second button, 100 pixels right of the centre, is the one
// found.
TEST_F(TapTargetTest, TheTopmostOfSeveralMatchesWins) {
    Button("Same", "a", {-200, 0});
    Button("Same", "b", {200, 0});
    EXPECT_EQ(Engine::FindTapTarget(world, "Same").x, 270 + 100);
}

TEST_F(TapTargetTest, DownAndUpOnTheFoundPointClickTheWidget) {
    NamedAction* next = Button("NextButton", "win.next", {0, 300});
    const glm::vec2 at = Engine::FindTapTarget(world, "win.next");
    Down(at);
    EXPECT_EQ(next->clicks, 0);
    Up(at);
    EXPECT_EQ(next->clicks, 1);
}

}  // namespace
