/*
 * Pins down when and in which order the engine calls the methods of components: waking, enabling,
 * starting, updating, disabling and destroying. Recording components append one line per call to a
 * shared list, and the tests compare that list with the exact sequence expected. Objects are
 * either created live in the world or built detached and attached later, which wakes the whole
 * tree as one batch. Destruction, scene changes, fixed steps and throwing components are checked
 * through the same world, advanced frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Shared by all recorders, across objects and worlds, so it has to be emptied before each test.
std::vector<std::string> g_calls;

// The order is a template argument because the engine reads ExecutionOrder from the class, not
// from the instance. A line such as "awake a@-10" therefore identifies the call, the object and
// the order of the component.
template <int Order>
struct Recorder : Engine::Component {
    static constexpr int ExecutionOrder = Order;
    std::string tag() const { return name() + "@" + std::to_string(Order); }
    void Awake() override { g_calls.push_back("awake " + tag()); }
    void OnEnable() override { g_calls.push_back("enable " + tag()); }
    void Start() override { g_calls.push_back("start " + tag()); }
    void Update() override { g_calls.push_back("update " + tag()); }
    void OnDisable() override { g_calls.push_back("disable " + tag()); }
    void OnDestroy() override { g_calls.push_back("destroy " + tag()); }
};

struct LifeCycleTest : ::testing::Test {
    void SetUp() override { g_calls.clear(); }
    Engine::World world;
};

TEST_F(LifeCycleTest, BatchWakesByExecutionOrderThenSceneOrder) {
    auto root = world.CreateDetached("a");
    root->AddComponent<Recorder<0>>();
    auto child = world.CreateDetached("b");
    child->AddComponent<Recorder<-10>>();
    child->AddComponent<Recorder<0>>();
    root->AddChild(std::move(child));
    // Added last but with the lowest order, so it has to wake first. Equal orders fall back to
    // scene order, parent before child: a@0 comes before b@0. Each component is enabled right
    // after its own Awake, not after the whole batch.
    root->AddComponent<Recorder<-10000>>();
    world.Attach(std::move(root));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"awake a@-10000", "enable a@-10000", "awake b@-10", "enable b@-10",
                                                 "awake a@0", "enable a@0", "awake b@0", "enable b@0"}));
}

TEST_F(LifeCycleTest, StartRunsOnceBeforeFirstUpdateOfTheNextFrame) {
    world.CreateObject("a")->AddComponent<Recorder<0>>();
    // Awake and OnEnable already ran inside AddComponent, since the object was live; dropping them
    // leaves just the calls made by the frames.
    g_calls.clear();
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start a@0", "update a@0", "update a@0"}));
}

TEST_F(LifeCycleTest, InactiveObjectsAwakeWhenFirstActivated) {
    auto detached = world.CreateDetached("a");
    // Must happen before attaching, as attaching an active tree would wake it at once.
    detached->SetActive(false);
    detached->AddComponent<Recorder<0>>();
    Engine::SceneObject* a = world.Attach(std::move(detached));
    EXPECT_TRUE(g_calls.empty());
    a->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"awake a@0", "enable a@0"}));
    g_calls.clear();
    // Deactivating only disables. Destroy calls belong to the end of the object's life, and Awake
    // does not come back on a later activation.
    a->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"disable a@0"}));
}

TEST_F(LifeCycleTest, DestructionWaitsForEndOfFrameChildrenFirstDisableBeforeDestroy) {
    Engine::SceneObject* a = world.CreateObject("a");
    a->AddComponent<Recorder<0>>();
    world.CreateObject("b", &a->transform())->AddComponent<Recorder<0>>();
    world.Frame(0.016f);
    Engine::Ref<Engine::SceneObject> ref(a);
    g_calls.clear();
    world.Destroy(a);
    EXPECT_TRUE(ref);
    world.Frame(0.016f);
    EXPECT_FALSE(ref);
    // Both objects still get the update of the frame in which they die. Then the whole tree is
    // disabled, child before parent, before the first OnDestroy runs, so no component is destroyed
    // while another of the tree is still enabled.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"update a@0", "update b@0", "disable b@0", "disable a@0",
                                                 "destroy b@0", "destroy a@0"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifeCycleTest, TimedDestructionAfterDelay) {
    Engine::Ref<Engine::SceneObject> a(world.CreateObject("a"));
    world.Destroy(a.get(), 0.5f);
    // 29 frames make about 0.483 s, short of the delay. The 30th lands on 0.5 s, where rounding
    // may fall either way, so two more frames are run before the object must be gone.
    for (int i = 0; i < 29; ++i) world.Frame(1.0f / 60);
    EXPECT_TRUE(a);
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    EXPECT_FALSE(a);
}

TEST_F(LifeCycleTest, DisabledComponentIsNotUpdatedAndEnableRunsAgain) {
    auto* recorder = world.CreateObject("a")->AddComponent<Recorder<0>>();
    world.Frame(0.016f);
    recorder->enabled(false);
    world.Frame(0.016f);
    // Enabling again repeats OnEnable but neither Awake nor Start, which run once per component.
    recorder->enabled(true);
    world.Frame(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"awake a@0", "enable a@0", "start a@0", "update a@0",
                                                 "disable a@0", "enable a@0", "update a@0"}));
}

struct SelfDestroyer : Engine::Component {
    void Update() override { world().Destroy(&sceneObject()); }
};

TEST_F(LifeCycleTest, ObjectDestroyingItselfDuringUpdateIsSafe) {
    // Several objects in a row, so that an update loop disturbed by a removal would show up as a
    // skipped object left in the count.
    for (int i = 0; i < 5; ++i) world.CreateObject("x")->AddComponent<SelfDestroyer>();
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_EQ(world.objectCount(), 0u);
}

struct Survivor : Engine::Component {};

TEST_F(LifeCycleTest, SceneReplacementKeepsSurvivors) {
    // Builds scenes in code instead of reading files. The reader hands over detached roots; the
    // world attaches them and thereby takes ownership.
    world.sceneReader([](Engine::World& w, const std::string& name) {
        std::vector<std::unique_ptr<Engine::SceneObject>> roots;
        roots.push_back(w.CreateDetached("root of " + name));
        roots.back()->AddComponent<Recorder<0>>();
        return roots;
    });
    world.LoadSceneNow("one");
    Engine::SceneObject* kept = world.CreateObject("kept");
    world.DontDestroyOnLoad(kept);
    // LoadScene only asks for the change, which the next frame carries out; LoadSceneNow above
    // replaces the scene before it returns.
    world.LoadScene("two");
    EXPECT_EQ(world.sceneName(), "one");
    world.Frame(0.016f);
    EXPECT_EQ(world.sceneName(), "two");
    ASSERT_EQ(world.roots().size(), 2u);
    // Survivors come before the roots of the new scene, and "root of one" is gone.
    EXPECT_EQ(world.roots()[0]->name(), "kept");
    EXPECT_EQ(world.roots()[1]->name(), "root of two");
}

struct Counter : Engine::Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST_F(LifeCycleTest, FixedStepsFollowGatheredTime) {
    auto* counter = world.CreateObject("a")->AddComponent<Counter>();
    world.Frame(0.0f);  // Start
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    // 60 frames of 1/60 s gather one second, which makes 50 steps of 0.02 s. Frames and steps do
    // not match one to one, so some frames run no step.
    EXPECT_EQ(counter->fixed, 50);
}

}  // namespace

namespace {

// Throws from two different calls, so the log also shows that a failed Awake does not keep the
// component from being updated later.
struct Thrower : Engine::Component {
    void Awake() override { throw std::runtime_error("broken wiring"); }
    void Update() override { throw std::runtime_error("broken frame"); }
};

TEST_F(LifeCycleTest, AFailingCallIsLoggedAndTheOthersStillRun) {
    Engine::Log::Capture log;
    auto detached = world.CreateDetached("a");
    detached->AddComponent<Thrower>();
    // Shares the object with the thrower and comes after it, so its calls prove that the exception
    // stopped neither the batch nor the frame.
    detached->AddComponent<Recorder<0>>();
    world.Attach(std::move(detached));
    world.Frame(0.016f);
    EXPECT_TRUE(log.Contains("Awake failed: broken wiring"));
    EXPECT_TRUE(log.Contains("Update failed: broken frame"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"awake a@0", "enable a@0", "start a@0", "update a@0"}));
}

}  // namespace
