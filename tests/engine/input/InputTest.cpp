#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

// What the keyboard and pointer read as after each frame's events.
struct Seen {
    bool held, wentDown, wentUp;
    bool operator==(const Seen&) const = default;
};

Seen Key(const Engine::Input& input, const std::string& key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}
Seen Pointer(const Engine::Input& input) { return {input.pointerHeld(), input.pointerWentDown(), input.pointerWentUp()}; }

struct InputTest : ::testing::Test {
    Engine::World world;
    Engine::Input& input = world.System<Engine::Input>();
};

TEST_F(InputTest, KeysGoDownStayHeldAcrossFramesAndGoUpOnce) {
    struct Frame {
        std::vector<std::string> events;  // "down" / "up" of the key "F3"
        Seen seen;
    };
    const Frame frames[] = {
        {{"down"}, {true, true, false}},
        {{}, {true, false, false}},              // held across frames
        {{"down"}, {true, false, false}},        // repeats of a held key do not go down again
        {{"up"}, {false, false, true}},
        {{}, {false, false, false}},
        {{"up"}, {false, false, false}},         // a key that is not held does not go up
        {{"down", "up"}, {false, true, true}},   // down and up within one frame
        {{}, {false, false, false}},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        input.BeginFrame();
        for (const std::string& event : frames[i].events)
            event == "down" ? input.KeyDown("F3") : input.KeyUp("F3");
        EXPECT_EQ(Key(input, "F3"), frames[i].seen) << "frame " << i + 1;
        EXPECT_EQ(Key(input, "F2"), (Seen{false, false, false})) << "frame " << i + 1;
    }
}

TEST_F(InputTest, PointerGoesDownMovesAndGoesUpWithItsEventsOfTheFrame) {
    using Event = Engine::Input::PointerEvent;
    input.BeginFrame();
    input.PointerDown({10, 20});
    EXPECT_EQ(Pointer(input), (Seen{true, true, false}));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 20));

    input.BeginFrame();
    EXPECT_EQ(Pointer(input), (Seen{true, false, false}));
    EXPECT_TRUE(input.pointerEvents().empty());
    input.PointerMove({15, 25});
    input.PointerMove({30, 40});
    EXPECT_EQ(Pointer(input), (Seen{true, false, false}));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(30, 40));
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[1].event, Event::Move);

    input.BeginFrame();
    input.PointerUp();  // where the pointer last was
    EXPECT_EQ(Pointer(input), (Seen{false, false, true}));
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_EQ(input.pointerEvents()[0].event, Event::Up);
    EXPECT_EQ(input.pointerEvents()[0].position, glm::vec2(30, 40));

    // A tap within one frame goes down and up, and both events reach the frame in order.
    input.BeginFrame();
    input.PointerDown({1, 2});
    input.PointerUp({3, 4});
    EXPECT_EQ(Pointer(input), (Seen{false, true, true}));
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[0].event, Event::Down);
    EXPECT_EQ(input.pointerEvents()[1].position, glm::vec2(3, 4));

    input.BeginFrame();
    EXPECT_EQ(Pointer(input), (Seen{false, false, false}));
}

TEST_F(InputTest, IsOneModuleOfTheWorld) {
    EXPECT_EQ(&world.System<Engine::Input>(), &input);
    input.screenSize({1080, 1920});
    EXPECT_EQ(world.FindSystem<Engine::Input>()->screenSize(), glm::vec2(1080, 1920));
}

}  // namespace
