/*
 * Checks how a Behaviour is switched, run and loaded from data. Probe logs the Enter, Exit and
 * Update calls that enabled(bool) and Run lead to, which also shows when the new value is stored.
 * Chaser and Owner cover the other path: a base class pointer filled from JSON with a registered
 * subclass, then given its injector through Awake.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/JsonFields.h"
#include "game/framework/Behaviour.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/SharedObject.h"

namespace FrameworkTest {

// Logs its calls with the value `enabled` reads during them.
struct Probe : Quarn::Behaviour {
    std::vector<std::string> log;
    bool offInsideEnter = false;

    void Enter() override {
        log.push_back(std::string("enter ") + (enabled() ? "on" : "off"));
        // Runs while enabled() still reads false, so this request changes nothing and the outer
        // call then stores true.
        if (offInsideEnter) enabled(false);
    }
    void Exit() override { log.push_back(std::string("exit ") + (enabled() ? "on" : "off")); }
    void Update() override { log.push_back("update"); }
};

struct Sighted {};

// A subclass chosen by name in an owner's data.
struct Chaser : Quarn::Behaviour {
    float speed = 1;
    Quarn::CustomEvent::OrderableEvent<Sighted>* sighted = nullptr;
    void Fields(Engine::FieldVisitor& v) override { v("speed", speed); }
    // Keeps the channel's address, so the test can compare it with the one the injector hands out.
    void Awake(IInjector& injector) override { sighted = &injector.GetInternalEvent<Sighted>(); }
};

struct Owner : Engine::Component {
    std::unique_ptr<Quarn::Behaviour> _ai;
    // The field has the base type; the "type" entry in the data picks the class that is created.
    void Fields(Engine::FieldVisitor& v) override { v("_ai", _ai); }
};

}  // namespace FrameworkTest

namespace {

using namespace FrameworkTest;
using Log = std::vector<std::string>;

TEST(BehaviourTest, SwitchingCallsEnterAndExitOnChangesOnlyBeforeStoring) {
    Probe probe;
    EXPECT_FALSE(probe.enabled());
    // Neither running while off nor switching off again may log anything.
    probe.Run();
    probe.enabled(false);
    EXPECT_EQ(probe.log, Log{});

    probe.enabled(true);
    probe.enabled(true);
    probe.Run();
    probe.enabled(false);
    probe.Run();
    // The second enabled(true) adds no entry and the last Run adds no update. Enter reads "off"
    // and Exit reads "on" because each runs before the new value is stored.
    EXPECT_EQ(probe.log, (Log{"enter off", "update", "exit on"}));
}

TEST(BehaviourTest, SwitchingOffInsideEnterIsIgnoredBecauseTheOldValueStillReads) {
    Probe probe;
    probe.offInsideEnter = true;
    probe.enabled(true);
    EXPECT_TRUE(probe.enabled());
    // No second Enter: the first call stored true in spite of the request made inside it.
    probe.enabled(true);
    EXPECT_EQ(probe.log, Log{"enter off"});
}

TEST(BehaviourTest, ABaseClassFieldHoldsTheSubclassTheDataNames) {
    Quarn::RegisterFrameworkTypes();
    Engine::TypeRegistry::Register<Chaser>();
    Engine::World world;
    Engine::SceneObject* enemy = world.CreateObject("enemy");
    IInjector& injector = *enemy->AddComponent<SharedObject>();
    auto* owner = enemy->AddComponent<Owner>();
    Engine::JsonReadContext context;
    Engine::ReadObjectFields(*owner, {{"_ai", {{"type", "FrameworkTest::Chaser"}, {"speed", 3.5}}}}, context, "");

    auto* chaser = dynamic_cast<Chaser*>(owner->_ai.get());
    ASSERT_NE(chaser, nullptr);
    EXPECT_EQ(chaser->speed, 3.5f);
    EXPECT_FALSE(chaser->enabled());
    // Called by hand here, with the injector of the object that owns the behaviour.
    owner->_ai->Awake(injector);
    EXPECT_EQ(chaser->sighted, &injector.GetInternalEvent<Sighted>());
}

}  // namespace
