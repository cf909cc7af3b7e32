/*
 * Checks coroutines that components run across frames: when each step runs, how nested routines
 * and timed waits resume, and what ends them early. A host writes a line per step, and frames of
 * 0.1 s drive the world, so that the log and the count of live routines show the progress.
 * Routines and delayed calls belong to their component and end with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

struct Host : Engine::Component {
    std::vector<std::string> log;

    Engine::Routine Inner() {
        log.push_back("inner start");
        co_await Engine::NextFrame{};
        log.push_back("inner end");
    }
    Engine::Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer after inner");
        co_await Engine::Seconds{0.5f};
        log.push_back("outer after wait");
    }
    Engine::Routine Forever() {
        for (;;) {
            log.push_back("tick");
            // Gives control back each frame; without it the loop would never return to the world.
            co_await Engine::NextFrame{};
        }
    }
    void Ping() { log.push_back("ping"); }
};

struct RoutineTest : ::testing::Test {
    Engine::World world;
    // Needs world to be constructed first, so the order of these two members matters.
    Host* host = world.CreateObject("host")->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.1f);
    }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceNestedRoutinesAndSeconds) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer start", "inner start"}));
    // The inner routine ends in this frame, and the outer one goes on in the same frame up to its
    // wait.
    Frames(1);
    EXPECT_EQ(host->log.back(), "outer after inner");
    // Four frames make 0.4 s of the 0.5 s wait, so nothing new is logged until the fifth.
    Frames(4);
    EXPECT_EQ(host->log.back(), "outer after inner");
    Frames(1);
    EXPECT_EQ(host->log.back(), "outer after wait");
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, StoppedByHandleByDisableAndByDestroy) {
    auto handle = host->StartRoutine(host->Forever());
    Frames(2);
    host->StopRoutine(handle);
    Frames(2);
    // One tick at the start and one for each of two frames; the frames after the stop add none.
    EXPECT_EQ(host->log.size(), 3u);

    host->StartRoutine(host->Forever());
    host->enabled(false);
    host->enabled(true);
    Frames(2);
    // Only the first tick of the new routine was added. Disabling ended it, and enabling again
    // does not bring it back.
    EXPECT_EQ(host->log.size(), 4u);

    host->StartRoutine(host->Forever());
    world.Destroy(&host->sceneObject());
    Frames(2);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, DelayedCallsFireOnceAndAreDroppedWithTheirObject) {
    host->Invoke(&Host::Ping, 0.25f);
    Frames(2);
    EXPECT_TRUE(host->log.empty());
    // The delay of 0.25 s has not passed after two frames (0.2 s) but has after the third (0.3 s).
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"ping"}));
    Frames(5);
    EXPECT_EQ(host->log.size(), 1u);

    host->Invoke(&Host::Ping, 0.1f);
    world.Destroy(&host->sceneObject());
    Frames(3);  // no call on a destroyed host (ASan would catch it)
}

}  // namespace

namespace {

struct Starter : Engine::Component {
    int steps = 0;
    bool started = false;
    Engine::Routine Count() {
        for (;;) {
            ++steps;
            co_await Engine::NextFrame{};
        }
    }
    void Update() override {
        // The flag keeps later updates from starting a second routine, which would spoil the
        // count.
        if (!started) StartRoutine(Count());
        started = true;
    }
};

TEST(RoutineFrameTest, ARoutineStartedDuringUpdateResumesInTheNextFrame) {
    Engine::World world;
    auto* starter = world.CreateObject("s")->AddComponent<Starter>();
    world.Frame(0.1f);
    // The first step ran inside StartRoutine. A value of 2 would mean that the routine was resumed
    // again later in the same frame.
    EXPECT_EQ(starter->steps, 1);
    world.Frame(0.1f);
    EXPECT_EQ(starter->steps, 2);
}

}  // namespace
