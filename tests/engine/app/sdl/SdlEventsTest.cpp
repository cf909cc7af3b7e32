/*
 * Feeds hand-made SDL events to the translator and reads the result from the world's input system,
 * its focus callbacks and its quit request. Mouse positions arrive in window points and touches as
 * fractions of the window; both must come out as pixels of the game screen, with y counted from
 * the bottom. The fixture lays out the window and opens one input frame, which stays open for the
 * whole test, so events add up.
 */
#include <gtest/gtest.h>

#include "engine/app/sdl/SdlEvents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

using Engine::SdlEvents;

struct FocusProbe : Engine::Component {
    std::vector<bool> calls;
    void OnApplicationFocus(bool focused) override { calls.push_back(focused); }
};

// A 1080 x 960 window (points) on a screen with two pixels per point: the
// portrait game screen sits in the middle, 540 x 960 points wide.
struct SdlEventsTest : ::testing::Test {
    SdlEventsTest() {
        // The letterbox is in pixels: 1920 high at 540:960 is 1080 wide, starting at 540. In
        // points the game screen spans x from 270 to 810.
        events.Layout({1080, 960}, {2, 2}, Engine::Letterbox({2160, 1920}, 540.0f / 960.0f));
        world.System<Engine::Input>().BeginFrame();
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        // SDL_Event is a union, so it is zeroed first and only the member that belongs to the type
        // is filled.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
    Engine::World world;
    // Declared after world, which it is built with.
    SdlEvents events{world};
};

TEST_F(SdlEventsTest, MouseIsTheFingerInGamePixelsThroughTheLetterbox) {
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 0));  // top left corner of the game screen
    EXPECT_TRUE(world.System<Engine::Input>().pointerWentDown());
    EXPECT_EQ(world.System<Engine::Input>().pointerPosition(), glm::vec2(0, 1920));
    events.Handle(Mouse(SDL_MOUSEMOTION, 540, 480));
    // (540 - 270) × 2 = 540 across and (960 - 480) × 2 = 960 up.
    EXPECT_EQ(world.System<Engine::Input>().pointerPosition(), glm::vec2(540, 960));
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 810, 960));
    EXPECT_TRUE(world.System<Engine::Input>().pointerWentUp());
    EXPECT_EQ(world.System<Engine::Input>().pointerPosition(), glm::vec2(1080, 0));
}

TEST_F(SdlEventsTest, TouchArrivesOnceAndOnlyTheFirstFingerCounts) {
    events.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
    events.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));                  // a second finger
    ASSERT_EQ(world.System<Engine::Input>().pointerEvents().size(), 1u);
    EXPECT_EQ(world.System<Engine::Input>().pointerPosition(), glm::vec2(540, 960));
    // Lifting the second finger must not release the first, which still holds the pointer.
    events.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_TRUE(world.System<Engine::Input>().pointerHeld());
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 300, 100));  // the real mouse waits while a finger is down
    events.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    // 0.25 of 960 points is 240 from the top, 480 pixels, so y = 1920 - 480 = 1440.
    EXPECT_EQ(world.System<Engine::Input>().pointerPosition(), glm::vec2(540, 1440));
    events.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_FALSE(world.System<Engine::Input>().pointerHeld());
    // Down, move and up of the first finger; the copied touch, the second finger and the mouse
    // added nothing.
    EXPECT_EQ(world.System<Engine::Input>().pointerEvents().size(), 3u);
}

TEST_F(SdlEventsTest, KeysFocusAndClosing) {
    auto* probe = world.CreateObject("probe")->AddComponent<FocusProbe>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F4;
    events.Handle(key);
    EXPECT_TRUE(world.System<Engine::Input>().GetKeyDown("F4"));
    key.key.keysym.sym = SDLK_F11;
    EXPECT_EQ(events.Handle(key), SdlEvents::Action::ToggleFullscreen);
    // The fullscreen key is answered by the returned action and does not reach the game as a key.
    EXPECT_FALSE(world.System<Engine::Input>().GetKeyDown("F11"));

    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // reported twice, called once
    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(probe->calls, (std::vector<bool>{false, true}));
    events.Handle(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(world.quitRequested());
    // The last call before closing was true, so this false comes from the close event.
    EXPECT_EQ(probe->calls.back(), false);  // closing loses focus first
}

}  // namespace
