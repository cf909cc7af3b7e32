/*
 * Checks the two ways objects find each other: the static SceneLinkRegistrator, searched by type
 * or by name, and the injector that SharedObject provides. The registry tests load scenes from
 * JSON and watch links come and go with the scene, beside an entry that code adds itself. The
 * injector tests compare two owners to show what each keeps for itself and what both share. The
 * registry outlives any world, so tests that use it clear it before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/JsonFields.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"

namespace FrameworkTest {

// Implemented by a component and by a plain object below, so one lookup by interface can match
// either and the order of the links decides.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
struct Lens : Engine::Component, IGreeter {
    int Greet() override { return 1; }
};
struct Door : Engine::Component {};
struct Wallet : Engine::Serializable, IGreeter {
    int Greet() override { return 2; }
};
// A plain class that can be created without arguments, which lets an injector make one on demand.
// Limb derives from it to test lookups by base type.
struct Part : Engine::Serializable {};
struct Limb : Part {};
// Damage and Heal serve only as record types, to tell event channels apart.
struct Damage {
    int amount = 0;
};
struct Heal {};

}  // namespace FrameworkTest

namespace {

using namespace FrameworkTest;
using Quarn::SceneLinkRegistrator;
using nlohmann::json;

// Scenes read from JSON documents kept by name, as scene files would be.
struct LinkRegistryTest : ::testing::Test {
    // Type names are registered once for the whole suite, before a scene names them in its data.
    static void SetUpTestSuite() {
        Quarn::RegisterFrameworkTypes();
        Engine::TypeRegistry::Register<Lens>();
        Engine::TypeRegistry::Register<Door>();
    }
    Engine::World world;
    std::map<std::string, json> scenes;

    void SetUp() override {
        SceneLinkRegistrator::ClearForTests();
        // Sends scene loading to the map instead of to files. A name that is not in the map throws
        // from at().
        world.sceneReader([this](Engine::World& w, const std::string& name) {
            return w.System<Engine::Content>().ReadSceneJson(scenes.at(name), name);
        });
    }
    void TearDown() override { SceneLinkRegistrator::ClearForTests(); }

    // A scene whose registrator links a Lens ("<prefix> lens"), a Door and
    // the scene objects named in `names`, under those names.
    static json Scene(const std::string& prefix, const std::vector<std::string>& names) {
        // Each name serves as the object's id and as its link name, while the object's own name
        // carries the prefix. With prefix "first", the link "game-screen" leads to "first
        // game-screen", which shows the scene an object came from.
        json named = json::array();
        json objects = json::array();
        for (const std::string& name : names) {
            named.push_back({{"name", name}, {"link", {{"ref", name}}}});
            objects.push_back({{"name", prefix + " " + name}, {"id", name}});
        }
        objects.push_back({{"name", prefix + " lens"}, {"components", {{{"type", "FrameworkTest::Lens"}, {"id", "lens"}}}}});
        objects.push_back({{"name", prefix + " door"}, {"components", {{{"type", "FrameworkTest::Door"}, {"id", "door"}}}}});
        // The null between the two type links stands for an empty slot. It must not stop the
        // registrator, since the tests find the Door listed after it.
        objects.push_back({{"name", "links"},
                           {"components",
                            {{{"type", "Quarn::SceneLinkRegistrator"},
                              {"_typeLinks", {{{"ref", "lens"}}, nullptr, {{"ref", "door"}}}},
                              {"_namedLinks", named}}}}});
        return {{"objects", objects}};
    }
    Engine::SceneObject* Named(const std::string& name) {
        return SceneLinkRegistrator::GetNamedLink<Engine::SceneObject>(name);
    }
};

TEST_F(LinkRegistryTest, TypeLinksFollowRegistrationOrderAcrossSceneLoads) {
    scenes["first"] = Scene("first", {"lobby-screen", "game-screen"});
    scenes["second"] = Scene("second", {"game-screen"});
    Wallet wallet;

    world.LoadSceneNow("first");
    SceneLinkRegistrator::AddLink(&wallet);  // as the start-up service does, once per process
    EXPECT_EQ(SceneLinkRegistrator::GetLink<Lens>()->name(), "first lens");
    // The Lens was linked by the scene before the wallet was added, so it is the first match for
    // the interface.
    EXPECT_EQ(SceneLinkRegistrator::GetLink<IGreeter>(), SceneLinkRegistrator::GetLink<Lens>());
    EXPECT_EQ(SceneLinkRegistrator::GetLink<Door>()->name(), "first door");
    EXPECT_EQ(Named("game-screen")->name(), "first game-screen");

    // The first scene's links go away with it and the wallet stays, so the new Lens is registered
    // behind the wallet.
    world.LoadSceneNow("second");
    // The process-wide entry now precedes the scene's own links.
    EXPECT_EQ(SceneLinkRegistrator::GetLink<IGreeter>(), &wallet);
    EXPECT_EQ(SceneLinkRegistrator::GetLink<Lens>()->name(), "second lens");
    EXPECT_EQ(SceneLinkRegistrator::GetLink<Wallet>(), &wallet);
    EXPECT_EQ(Named("game-screen")->name(), "second game-screen");
    // Only the first scene linked this name. A missing name throws, whereas a missing type gives
    // null, as the last check of this test shows.
    EXPECT_THROW(Named("lobby-screen"), std::out_of_range);

    SceneLinkRegistrator::DelLink(&wallet);
    SceneLinkRegistrator::DelLink(&wallet);  // absent: nothing
    SceneLinkRegistrator::DelNamedLink("never");
    EXPECT_EQ(SceneLinkRegistrator::GetLink<Wallet>(), nullptr);
}

TEST_F(LinkRegistryTest, NamedLookupIsExactAndTyped) {
    scenes["s"] = Scene("s", {"lobby-screen"});
    world.LoadSceneNow("s");
    EXPECT_NE(Named("lobby-screen"), nullptr);
    EXPECT_EQ(SceneLinkRegistrator::GetNamedLink<Door>("lobby-screen"), nullptr);  // present, not a Door
    // Neither a different case nor a trailing space may match.
    EXPECT_THROW(Named("Lobby-screen"), std::out_of_range);
    EXPECT_THROW(Named("lobby-screen "), std::out_of_range);
}

TEST_F(LinkRegistryTest, ADuplicateNameFailsStopsTheRestAndLeavesTheHoldersEntry) {
    scenes["s"] = Scene("s", {"a"});
    world.LoadSceneNow("s");
    Engine::SceneObject* holder = Named("a");

    auto second = world.CreateDetached("second links");
    auto* registrator = second->AddComponent<SceneLinkRegistrator>();
    Engine::JsonReadContext context;
    // All three links share one target, so only their names can cause the failure.
    context.ids["x"] = holder;
    // The order matters: "b" is registered, "a" fails because the scene already holds it, and "c"
    // is never reached.
    Engine::ReadObjectFields(*registrator,
                             {{"_namedLinks", {{{"name", "b"}, {"link", {{"ref", "x"}}}},
                                               {{"name", "a"}, {"link", {{"ref", "x"}}}},
                                               {{"name", "c"}, {"link", {{"ref", "x"}}}}}}},
                             context, "");
    {
        // The engine reports the failed creation step and goes on waking the rest.
        Engine::Log::Capture log;
        world.Attach(std::move(second));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    }
    EXPECT_NE(Named("b"), nullptr);
    EXPECT_THROW(Named("c"), std::out_of_range);

    // Destroying the failed registrator takes back "b", which it did register, but must leave "a",
    // which belongs to the scene's registrator.
    world.DestroyImmediate(world.Find("second links"));
    EXPECT_EQ(Named("a"), holder);
    EXPECT_THROW(Named("b"), std::out_of_range);
}

// Two injectors in one world, each used through its interface for lookups and through SharedObject
// for adding links.
struct InjectorTest : ::testing::Test {
    Engine::World world;
    SharedObject* first = world.CreateObject("first")->AddComponent<SharedObject>();
    SharedObject* second = world.CreateObject("second")->AddComponent<SharedObject>();
    IInjector& a = *first;
    IInjector& b = *second;

    // Returns the message so that a test can compare it whole. Exceptions that are not a
    // runtime_error pass through and fail the test.
    static std::string ErrorOf(const std::function<void()>& lookup) {
        try {
            lookup();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(InjectorTest, PlainInternalLinksAreMadeOncePerOwner) {
    Part* part = a.GetInternalLink<Part>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(a.GetInternalLink<Part>(), part);
    // This lookup also makes the second owner's Part, which the check on the limb below relies on.
    EXPECT_NE(b.GetInternalLink<Part>(), part);

    Limb limb;
    second->AddInterLink(&limb);
    EXPECT_NE(b.GetInternalLink<Part>(), &limb);  // the Part made before the limb was added comes first
    EXPECT_EQ(b.GetInternalLink<Limb>(), &limb);
}

// An injector makes plain objects on demand, but not a component or an interface. Those lookups
// throw, and the message names the type.
TEST_F(InjectorTest, EngineObjectsAndInterfacesMustBeAddedFirst) {
    EXPECT_EQ(ErrorOf([&] { a.GetInternalLink<Door>(); }), "SharedObject.GetInternalLink(NotFindLink FrameworkTest::Door)");
    EXPECT_EQ(ErrorOf([&] { a.GetInternalLink<IGreeter>(); }),
              "SharedObject.GetInternalLink(NotFindLink FrameworkTest::IGreeter)");

    Door* door = world.CreateObject("door")->AddComponent<Door>();
    Lens* lens = world.CreateObject("lens")->AddComponent<Lens>();
    first->AddInterLink(door);
    first->AddInterLink(lens);
    EXPECT_EQ(a.GetInternalLink<Door>(), door);
    EXPECT_EQ(a.GetInternalLink<IGreeter>(), lens);
    // The door was added to the first injector only, so the second still fails.
    EXPECT_EQ(ErrorOf([&] { b.GetInternalLink<Door>(); }), "SharedObject.GetInternalLink(NotFindLink FrameworkTest::Door)");
}

TEST_F(InjectorTest, ExternalChannelsAreSharedInternalOnesPerOwnerAndPerRecordType) {
    EXPECT_EQ(&a.GetExternalEvent<Damage>(), &b.GetExternalEvent<Damage>());
    EXPECT_NE(&a.GetInternalEvent<Damage>(), &b.GetInternalEvent<Damage>());
    EXPECT_EQ(&a.GetInternalEvent<Damage>(), &a.GetInternalEvent<Damage>());
    EXPECT_NE(&a.GetInternalEvent<Damage>(), &a.GetExternalEvent<Damage>());
    // The two channels have different types, so their addresses can only be compared as void
    // pointers.
    EXPECT_NE(static_cast<void*>(&a.GetExternalEvent<Damage>()), static_cast<void*>(&a.GetExternalEvent<Heal>()));
}

TEST_F(InjectorTest, ExternalLinksGoThroughTheRegistry) {
    // This fixture does not clear the registry itself. The test does so at both ends, and the
    // second time also drops the pointer to the local wallet before it goes out of scope.
    SceneLinkRegistrator::ClearForTests();
    Wallet wallet;
    Engine::SceneObject* screen = world.CreateObject("screen");
    SceneLinkRegistrator::AddLink(&wallet);
    SceneLinkRegistrator::AddNamedLink("screen", screen);
    EXPECT_EQ(a.GetExternalLink<IGreeter>(), &wallet);
    EXPECT_EQ(a.GetExternalLink<Engine::SceneObject>("screen"), screen);
    EXPECT_THROW(a.GetExternalLink<Engine::SceneObject>("other"), std::out_of_range);

    world.DestroyImmediate(screen);  // a destroyed object reads as none
    // The name is still registered, so the lookup gives null and does not throw as it does for
    // "other".
    EXPECT_EQ(a.GetExternalLink<Engine::SceneObject>("screen"), nullptr);
    SceneLinkRegistrator::ClearForTests();
}

}  // namespace
