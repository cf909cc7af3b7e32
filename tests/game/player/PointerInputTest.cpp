/*
 * Tests which pointer events PointerInput takes as its own and what it reports for them. Step
 * feeds events into the input system and runs one world frame, in which the event system passes
 * them on to the widget under the pointer; the tests then read isPressed and position from the
 * catcher. The point {270, 480} is the middle of the screen, over the catcher alone, while {20,
 * 20} lies on the button.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PointerInput.h"

namespace {

using Client::Players::PointerInput;

// A 540 × 960 screen with an overlay canvas: the catcher covers it, a
// button sits on top of it in the lower left corner.
struct PointerInputTest : ::testing::Test {
    PointerInputTest() {
        world.System<Engine::Input>().screenSize({540, 960});
        world.System<Engine::EventSystem>();
        auto* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        catcher = Widget("Catcher", *canvas, {0, 0}, {1, 1})->AddComponent<PointerInput>();
        Widget("Button", *canvas, {0, 0}, {0.2f, 0.2f});
    }
    // With no size of its own, the widget fills exactly the area between its anchors: the button's
    // 0.2 of 540 by 960 is 108 by 192. The image has zero alpha and still receives presses.
    Engine::SceneObject* Widget(const char* name, Engine::SceneObject& canvas, glm::vec2 from, glm::vec2 to) {
        auto* object = world.CreateObject(name, &canvas.transform());
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->anchorMin(from);
        rect->anchorMax(to);
        rect->sizeDelta({0, 0});
        object->AddComponent<Engine::ImageWidget>()->color({1, 1, 1, 0});
        return object;
    }
    template <class Events>
    void Step(Events events) {
        // Events have to come between BeginFrame and the world's frame to be handled in this step.
        world.System<Engine::Input>().BeginFrame();
        events(world.System<Engine::Input>());
        world.Frame(0.02f);
    }

    Engine::World world;
    PointerInput* catcher = nullptr;
};

TEST_F(PointerInputTest, PressedFromDownOnTheCatcherToTheUpAnywhere) {
    Step([](Engine::Input& in) { in.PointerDown({270, 480}); });
    EXPECT_TRUE(catcher->isPressed());
    // This point is over the button, but a press that began on the catcher stays with it, and so
    // does the release there.
    Step([](Engine::Input& in) { in.PointerMove({20, 20}); });
    EXPECT_TRUE(catcher->isPressed());
    Step([](Engine::Input& in) { in.PointerUp({20, 20}); });
    EXPECT_FALSE(catcher->isPressed());
}

TEST_F(PointerInputTest, ThePressPointIsWhereTheEventSystemLastSentThePress) {
    struct Case {
        void (*events)(Engine::Input&);
        glm::vec2 position;
        bool pressed;
    };
    const Case cases[] = {
        {[](Engine::Input& in) { in.PointerMove({100, 100}); }, {0, 0}, false},   // a hover is no press
        {[](Engine::Input& in) { in.PointerDown({270, 480}); }, {270, 480}, true},
        {[](Engine::Input& in) { in.PointerMove({300, 600}); }, {300, 600}, true},  // dragged
        {[](Engine::Input& in) { in.PointerUp({310, 610}); }, {310, 610}, false},
        {[](Engine::Input& in) { in.PointerDown({20, 20}); }, {310, 610}, false},  // the button takes it
    };
    // The cases run in order on one catcher, each starting from what the previous one left. That
    // is why the last still expects {310, 610}, the point of the release before it.
    for (const Case& c : cases) {
        Step(c.events);
        EXPECT_EQ(catcher->position(), c.position);
        EXPECT_EQ(catcher->isPressed(), c.pressed);
    }
}

TEST_F(PointerInputTest, AButtonOnTopKeepsItsPressFromTheCatcher) {
    Step([](Engine::Input& in) { in.PointerDown({20, 20}); });
    EXPECT_FALSE(catcher->isPressed());
}

TEST_F(PointerInputTest, ReenablingForgetsAPress) {
    Step([](Engine::Input& in) { in.PointerDown({270, 480}); });
    ASSERT_TRUE(catcher->isPressed());
    // No pointer up is sent and no frame runs in between, so switching off and on must clear the
    // press by itself.
    catcher->enabled(false);
    catcher->enabled(true);
    EXPECT_FALSE(catcher->isPressed());
}

}  // namespace
