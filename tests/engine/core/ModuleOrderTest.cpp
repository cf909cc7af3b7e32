/*
 * Checks that world modules run their hooks in the order of the slot table, not in the order in
 * which they were first asked for. Components ask for modules while their scene wakes, which
 * creates them on demand; each module then writes its hook calls to one shared list. Loading
 * scenes that ask in different orders must leave the same list. The other tests cover a slot
 * claimed by two classes and modules that have no slot.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

// Filled by all recording modules in turn, so the position of a line shows the order between
// modules as well as between hooks.
std::vector<std::string> g_hooks;

template <Engine::ModuleSlot Row>
struct RecordingModule : Engine::WorldSystem {
    // The engine finds the row through this constant of the class, so the place in the order is
    // fixed at compile time.
    static constexpr Engine::ModuleSlot Slot = Row;
    RecordingModule(Engine::World& world, std::string name) : WorldSystem(world), _name(std::move(name)) {}
    const std::string& tag() const { return _name; }
    void OnFrameBegin() override { g_hooks.push_back("begin " + tag()); }
    void OnFixedStep(float) override { g_hooks.push_back("fixed " + tag()); }
    void OnUpdate() override { g_hooks.push_back("update " + tag()); }
    void OnLateUpdate() override { g_hooks.push_back("late " + tag()); }
    void OnSceneLoaded() override { g_hooks.push_back("loaded " + tag()); }

private:
    std::string _name;
};
// Three rows of the table, in table order.
struct Early : RecordingModule<Engine::ModuleSlot::Physics> {
    explicit Early(Engine::World& world) : RecordingModule(world, "early") {}
};
struct Middle : RecordingModule<Engine::ModuleSlot::Animation> {
    explicit Middle(Engine::World& world) : RecordingModule(world, "middle") {}
};
struct Late : RecordingModule<Engine::ModuleSlot::Particles> {
    explicit Late(Engine::World& world) : RecordingModule(world, "late") {}
};
// Per-world state with no hooks needs no row.
struct Tally : Engine::WorldSystem {
    explicit Tally(Engine::World& world) : WorldSystem(world) {}
    int count = 0;
};
// Inherits everything from Tally yet must get an instance of its own: modules are looked up by
// exact class, not by base.
struct OtherTally : Tally {
    using Tally::Tally;
};
// Claims the row that Early uses, to provoke the conflict.
struct Intruder : Engine::WorldSystem {
    static constexpr Engine::ModuleSlot Slot = Early::Slot;
    explicit Intruder(Engine::World& world) : WorldSystem(world) {}
};

// Asks for its modules on creation, in the order given.
template <class... Modules>
struct Asks : Engine::Component {
    // The fold over the comma operator runs left to right, so the modules are created exactly in
    // the order of the template arguments.
    void Awake() override { (world().System<Modules>(), ...); }
};

std::unique_ptr<Engine::SceneObject> SceneAsking(Engine::World& world, const std::string& name) {
    auto root = world.CreateDetached(name);
    // Any other name, such as "backward", asks for the last module first. An order that matched
    // the table in both scenes would prove nothing.
    if (name == "forward") root->AddComponent<Asks<Early, Middle, Late>>();
    else root->AddComponent<Asks<Late, Early, Middle>>();
    return root;
}

// The hooks of one frame with a fixed step, after loading the scenes in turn.
std::vector<std::string> HooksAfterLoading(const std::vector<std::string>& scenes) {
    Engine::World world;
    world.sceneReader([](Engine::World& w, const std::string& name) {
        std::vector<std::unique_ptr<Engine::SceneObject>> roots;
        roots.push_back(SceneAsking(w, name));
        return roots;
    });
    for (const std::string& scene : scenes) world.LoadSceneNow(scene);
    // Drops the "loaded" lines of the setup, so that the list starts with the frame.
    g_hooks.clear();
    world.Frame(0.02f);
    // Loads a scene once more, now that all three modules exist, to collect one OnSceneLoaded from
    // each.
    world.LoadSceneNow(scenes.front());
    return g_hooks;
}

TEST(ModuleOrderTest, HooksRunInTableOrderWhicheverSceneAskedFirst) {
    // The expected list below is only right while the enum keeps this order; a reordered table
    // stops the build here rather than failing obscurely.
    static_assert(Early::Slot < Middle::Slot && Middle::Slot < Late::Slot);
    const std::vector<std::string> tableOrder = {
        "begin early",  "begin middle",  "begin late",  "fixed early", "fixed middle", "fixed late",
        "update early", "update middle", "update late", "late early",  "late middle",  "late late",
        "loaded early", "loaded middle", "loaded late"};
    // The last case loads two scenes into one world: the second finds the modules already made,
    // and each hook must still appear just once.
    for (const auto& scenes : std::vector<std::vector<std::string>>{{"forward"}, {"backward"}, {"backward", "forward"}}) {
        SCOPED_TRACE(scenes.front());
        EXPECT_EQ(HooksAfterLoading(scenes), tableOrder);
    }
}

TEST(ModuleOrderTest, SecondClassInATakenRowIsRefused) {
    Engine::World world;
    Early& early = world.System<Early>();
    EXPECT_THROW(world.System<Intruder>(), std::logic_error);
    // The refused class leaves no trace, and the module already in the row stays the same
    // instance.
    EXPECT_EQ(world.FindSystem<Intruder>(), nullptr);
    EXPECT_EQ(world.FindSystem<Early>(), &early);
    EXPECT_EQ(&world.System<Early>(), &early);
}

TEST(ModuleOrderTest, ModulesWithoutARowAreKeptOnePerClass) {
    Engine::World world;
    EXPECT_EQ(world.FindSystem<Tally>(), nullptr);
    world.System<Tally>().count = 2;
    world.System<OtherTally>().count = 5;
    EXPECT_EQ(world.System<Tally>().count, 2);
    EXPECT_EQ(world.FindSystem<OtherTally>()->count, 5);
}

}  // namespace
