/*
 * Plays five frames of input into a world while a recorder writes them to a file, then loads that
 * file as a script and plays it into a second world. A snapshot of the input and world state is
 * taken in each recorded frame and compared with the replay's state in the frame of the same
 * number. In both runs BeginFrame comes first, so that a frame's events do not mix with those of
 * the frame before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "support/TempFolder.h"

namespace {

struct FrameInput {
    std::vector<Engine::Input::PointerRecord> pointer;
    std::vector<std::pair<std::string, bool>> keys;
    bool focused = true;
    bool quit = false;
};

// Copies the events out, because the next BeginFrame starts a new list and the comparison happens
// long after the recorded frame is over.
FrameInput Read(Engine::World& world) {
    FrameInput frame;
    frame.pointer = world.System<Engine::Input>().pointerEvents();
    for (const auto& key : world.System<Engine::Input>().keyEvents()) frame.keys.emplace_back(key.key, key.down);
    frame.focused = world.focused();
    frame.quit = world.quitRequested();
    return frame;
}

void ExpectSame(const FrameInput& a, const FrameInput& b, int frame) {
    // The size check has to be fatal: the loop below indexes both lists by a's size. It leaves
    // this helper alone, so the calling test goes on to its next frame.
    ASSERT_EQ(a.pointer.size(), b.pointer.size()) << "frame " << frame;
    for (size_t i = 0; i < a.pointer.size(); ++i) {
        EXPECT_EQ(a.pointer[i].event, b.pointer[i].event) << "frame " << frame;
        // Bit for bit: a position a hair off can turn a replayed run another way.
        EXPECT_EQ(a.pointer[i].position.x, b.pointer[i].position.x) << "frame " << frame;
        EXPECT_EQ(a.pointer[i].position.y, b.pointer[i].position.y) << "frame " << frame;
    }
    EXPECT_EQ(a.keys, b.keys) << "frame " << frame;
    EXPECT_EQ(a.focused, b.focused) << "frame " << frame;
    EXPECT_EQ(a.quit, b.quit) << "frame " << frame;
}

// Positions no whole pixel reaches (a touch screen's, a letterboxed
// window's), keys pressed twice, a focus lost and won again and a press and
// release in one frame all come back from the recorded script as they went in.
TEST(InputRecorderTest, ARecordedRunReplaysEveryEventExactly) {
    TempFolder folder;
    const auto path = (folder / "run.jsonl").string();
    const glm::vec2 screen(541, 961.5f);
    using Feed = void (*)(Engine::World&, int);
    // The fourth entry does nothing on purpose, so a frame without events must also replay as
    // empty while the lost focus carries over.
    const std::vector<Feed> frames = {
        [](Engine::World& w, int) { w.System<Engine::Input>().PointerDown({0.1f, 960.9f}); },
        [](Engine::World& w, int) {
            w.System<Engine::Input>().PointerMove({1e-7f, 3.3333333f});
            w.System<Engine::Input>().KeyDown("F4");
            w.System<Engine::Input>().KeyDown("F4");
        },
        [](Engine::World& w, int) {
            w.System<Engine::Input>().PointerUp({540.99994f, -0.5f});
            w.System<Engine::Input>().KeyUp("F4");
            w.SetFocus(false);
        },
        [](Engine::World&, int) {},
        [](Engine::World& w, int) {
            w.SetFocus(true);
            w.System<Engine::Input>().PointerDown({270.25f, 480.125f});
            w.System<Engine::Input>().PointerUp({270.25f, 480.125f});
        },
    };

    std::vector<FrameInput> played;
    {
        Engine::World world;
        world.System<Engine::Input>().screenSize(screen);
        Engine::InputRecorder recorder(path);
        for (size_t i = 0; i < frames.size(); ++i) {
            world.System<Engine::Input>().BeginFrame();
            frames[i](world, int(i));
            // Frames count from 1, so index 0 is captured as frame 1. Capture comes after the
            // feed, once the frame's events are in.
            recorder.Capture(i + 1, world);
            played.push_back(Read(world));
        }
        // Five frames were played, so the run is finished at frame 6, where the replay below must
        // ask to quit.
        recorder.Finish(frames.size() + 1);
    }

    Engine::World world;
    // Script positions are measured from the top and the input's from the bottom, so the replay
    // needs the screen height of the recorded run.
    world.System<Engine::Input>().screenSize(screen);
    Engine::InputScript script = Engine::InputScript::Load(path);
    for (size_t i = 0; i < frames.size(); ++i) {
        world.System<Engine::Input>().BeginFrame();
        script.Apply(i + 1, world);
        ExpectSame(played[i], Read(world), int(i + 1));
    }
    EXPECT_FALSE(world.quitRequested());
    world.System<Engine::Input>().BeginFrame();
    script.Apply(frames.size() + 1, world);
    EXPECT_TRUE(world.quitRequested()) << "the replay stops where the run stopped";
}

TEST(InputRecorderTest, AnUnwritablePathIsRefusedAtOnce) {
    TempFolder folder;
    // The parent folder "missing" was never created, and the throw is expected from the
    // constructor, before any frame is captured.
    EXPECT_THROW(Engine::InputRecorder((folder / "missing" / "run.jsonl").string()), std::runtime_error);
}

}  // namespace
