/*
 * Drives the cheat key and the debug window with simulated keys and pointers, and calls the sample
 * window's static helpers directly. The fixture fills a player model from three elements and links
 * it into a static registry before the debug object joins the world. Input is fed between
 * BeginFrame and Frame, so each press belongs to one known frame, and the results are read from
 * the model, the window and the event system.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "game/debug/DebugBehaviour.h"
#include "game/debug/GameDebugWindow.h"
#include "game/debug/SampleGuiWindow.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SkillConfig.h"
#include "support/AuthoredField.h"
#include "support/TempFolder.h"

namespace {

// A fresh profile of three elements opening at 0, 5 and 45 experience, the
// cheat key and the debug window in one debug object.
struct DebugToolsTest : ::testing::Test {
    static constexpr float Frame = 1.0f / 60;
    TempFolder folder;
    Engine::PreferenceStore store{folder.path() / "prefs.json"};
    // Declared before the model and the world, so that they outlive both; the model is given
    // references to them, not ownership.
    Client::SkillConfig elements[3];
    Client::PlayerModel model;
    Engine::World world;
    Client::Debug::GameDebugWindow* window = nullptr;

    DebugToolsTest() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        // Each value counts from the element before: 0, then 0 + 5 = 5, then 5 + 40 = 45.
        const int thresholds[3] = {0, 5, 40};
        std::vector<Engine::Ref<Client::SkillConfig>> configs;
        for (int i = 0; i < 3; ++i) {
            elements[i].experienceForOpen = thresholds[i];
            elements[i].saveKey = "skill-" + std::to_string(i);
            configs.emplace_back(&elements[i]);
        }
        model.Init();
        model.LoadElements(configs, store);
        Quarn::SceneLinkRegistrator::AddLink(&model);
        world.System<Engine::Input>().screenSize({540, 960});
        // Built detached so that all three components are in place before the world runs any of
        // them.
        auto detached = world.CreateDetached("Debug");
        detached->AddComponent<SharedObject>();
        detached->AddComponent<Client::Debug::DebugBehaviour>();
        window = detached->AddComponent<Client::Debug::GameDebugWindow>();
        world.Attach(std::move(detached));
    }
    ~DebugToolsTest() override { Quarn::SceneLinkRegistrator::ClearForTests(); }

    void Step() {
        world.System<Engine::Input>().BeginFrame();
        world.Frame(Frame);
    }
    // The key stays down afterwards; a second press of the same key needs a KeyUp and a frame in
    // between.
    void Press(const char* key) {
        world.System<Engine::Input>().BeginFrame();
        world.System<Engine::Input>().KeyDown(key);
        world.Frame(Frame);
    }
};

TEST_F(DebugToolsTest, F4GrantsItsPointsOncePerPressAndStopsWhenAllAreOpen) {
    Press("F4");
    // 32 lies between the thresholds 5 and 45, so the third element is still closed. A second full
    // grant would give 64, but only 13 more points are taken.
    EXPECT_EQ(model.openElementExperience(), 32);
    EXPECT_FALSE(model.isAllSkillsOpen());
    for (int i = 0; i < 10; ++i) Step();  // held: no further grant
    EXPECT_EQ(model.openElementExperience(), 32);
    world.System<Engine::Input>().KeyUp("F4");
    Step();
    Press("F4");
    EXPECT_TRUE(model.isAllSkillsOpen());
    EXPECT_EQ(model.openElementExperience(), 45);  // the surplus is not granted
}

TEST_F(DebugToolsTest, WindowOpensByF1OrAFingerHeldInTheTopLeftCornerAndSilencesTheInterface) {
    auto& events = world.System<Engine::EventSystem>();
    EXPECT_FALSE(window->show());
    Press("F1");
    EXPECT_TRUE(window->show());
    EXPECT_FALSE(events.enabled());

    window->enabled(false);
    window->enabled(true);
    // Opening the window switched the interface off, so it is switched on again by hand.
    events.enabled(true);
    EXPECT_FALSE(window->show());  // hidden after every enable

    // The screen is 540 by 960, so y = 920 is 40 pixels below the top edge.
    const struct { glm::vec2 at; float seconds; bool opens; } table[] = {
        {{40, 920}, 2.1f, true},    // top left: y counts from the bottom
        {{40, 40}, 3.0f, false},    // bottom left
        {{200, 920}, 3.0f, false},  // outside the corner
        {{40, 920}, 1.5f, false},   // not long enough
    };
    for (const auto& row : table) {
        // Switching off and on hides the window, so a row that opened it does not decide the next
        // one.
        window->enabled(false);
        window->enabled(true);
        world.System<Engine::Input>().BeginFrame();
        world.System<Engine::Input>().PointerDown(row.at);
        world.Frame(Frame);
        // Starts at one frame, because the frame with the press already counts towards the hold.
        for (float t = Frame; t < row.seconds; t += Frame) Step();
        EXPECT_EQ(window->show(), row.opens) << row.at.x << "," << row.at.y << " for " << row.seconds;
        // The finger is lifted in a frame of its own, so the next row begins a new hold.
        world.System<Engine::Input>().BeginFrame();
        world.System<Engine::Input>().PointerUp(row.at);
        world.Frame(Frame);
    }
}

TEST(SampleGuiWindowTest, NumberFieldsKeepTheOldValueForTextThatIsNotANumber) {
    using Window = Client::Debug::SampleGuiWindow;
    // The whole text must be the number: a trailing letter or a leading space rejects it, and so
    // does a value beyond the range of int, such as 99999999999.
    const struct { const char* text; std::optional<int> parsed; } table[] = {
        {"42", 42}, {"-7", -7}, {"", std::nullopt}, {"abc", std::nullopt}, {"12x", std::nullopt},
        {"99999999999", std::nullopt}, {" 5", std::nullopt},
    };
    for (const auto& row : table) EXPECT_EQ(Window::ParseInt(row.text), row.parsed) << '"' << row.text << '"';
    EXPECT_EQ(Window::ParseFloat("2.5"), 2.5f);
    EXPECT_EQ(Window::ParseFloat("2.5f"), std::nullopt);
    // A true second argument flips the value, a false one leaves it as it was.
    EXPECT_FALSE(Window::ToggleResult(true, true));
    EXPECT_TRUE(Window::ToggleResult(true, false));
}

}  // namespace
