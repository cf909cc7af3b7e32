/*
 * Feeds parsed script lines to a world and checks in which frame their effects are seen. A probe
 * component writes one string per frame from its Update, so a whole run can be compared as a list
 * with one entry per frame. The fixture's Run keeps the order this relies on: BeginFrame clears
 * the last frame's events, Apply adds the script's, and the world's frame then lets the probe read
 * them. Some tests call Apply by themselves to look at its direct effect.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

// Records, in its per-frame call, what the input reads during that frame.
struct InputProbe : Engine::Component {
    std::vector<std::string> seen;
    void Update() override {
        const Engine::Input& input = world().System<Engine::Input>();
        // A frame in which nothing happens leaves an empty string, so the list index stays the
        // frame number minus one.
        std::string frame;
        if (input.pointerWentDown()) frame += "down ";
        if (input.pointerHeld()) frame += "held ";
        if (input.pointerWentUp()) frame += "up ";
        if (input.GetKeyDown("F3")) frame += "F3 ";
        // The position is noted only in frames with pointer events, cut to whole pixels.
        if (!input.pointerEvents().empty()) {
            const glm::vec2 at = input.pointerPosition();
            frame += "at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
        }
        seen.push_back(frame);
    }
};

// Frames run as a headless run runs them: the frame's input, then its lines, then the frame.
struct InputScriptTest : ::testing::Test {
    Engine::World world;
    // The initializer uses the world, so the world must stay declared above the probe.
    InputProbe* probe = world.CreateObject("probe")->AddComponent<InputProbe>();

    InputScriptTest() { world.System<Engine::Input>().screenSize({540, 960}); }
    void Run(Engine::InputScript& script, uint64_t frames) {
        for (uint64_t frame = 1; frame <= frames; ++frame) {
            world.System<Engine::Input>().BeginFrame();
            script.Apply(frame, world);
            world.Frame(1.0f / 60);
        }
    }
};

TEST_F(InputScriptTest, LinesReachTheFrameTheyName) {
    // Out of order on purpose: lines apply by frame, not by position in the file.
    auto script = Engine::InputScript::Parse(R"({"frame": 4, "pointer": "up"}
{"frame": 2, "pointer": "down", "x": 100, "y": 900}
{"frame": 3, "pointer": "move", "x": 110, "y": 800}
{"frame": 5, "key": "F3"}
)",
                                             "run.input");
    Run(script, 6);
    // Script positions start at the top left, the input's at the bottom left.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"", "down held at 100,60", "held at 110,160", "up at 110,160",
                                                     "F3 ", ""}));
}

TEST_F(InputScriptTest, TapGoesDownOnItsFrameAndUpOnTheNextAtTheWidget) {
    auto script = Engine::InputScript::Parse(R"({"frame": 2, "tap": "win.next"})", "run.input");
    // The resolver answers in the input's own coordinates, so y 300 arrives as 300 and is not
    // turned over like a script line's y.
    script.tapResolver([](Engine::World&, const std::string& name) -> std::optional<glm::vec2> {
        if (name == "win.next") return glm::vec2(270, 300);
        return std::nullopt;
    });
    Run(script, 4);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"", "down held at 270,300", "up at 270,300", ""}));
}

TEST_F(InputScriptTest, TapOnANameThatMatchesNothingStopsTheRun) {
    auto script = Engine::InputScript::Parse(R"({"frame": 1, "tap": "nowhere"})", "run.input");
    // An empty optional is the resolver's way to say that it found no such widget.
    script.tapResolver([](Engine::World&, const std::string&) { return std::optional<glm::vec2>(); });
    world.System<Engine::Input>().BeginFrame();
    EXPECT_THROW(script.Apply(1, world), std::runtime_error);
}

TEST_F(InputScriptTest, FocusAndQuitLinesReachTheWorldBeforeTheFrame) {
    auto script = Engine::InputScript::Parse("{\"frame\": 2, \"focus\": false}\n{\"frame\": 3, \"quit\": true}\n",
                                             "run.input");
    // No world frame runs here: the changes must be visible as soon as Apply returns. Frame 1 has
    // no line, so the focus is still there.
    script.Apply(1, world);
    EXPECT_TRUE(world.focused());
    script.Apply(2, world);
    EXPECT_FALSE(world.focused());
    EXPECT_FALSE(world.quitRequested());
    script.Apply(3, world);
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(script.lastFrame(), 3u);
}

}  // namespace
