/*
 * Checks that clicking a widget raises a click record on the injector's external channel. The
 * fixture puts the injector on a root object and subscribes a recorder, and each test builds
 * buttons below that root from JSON fields. SendClick then drives the path from button to
 * recorder, which keeps the names and slot ids that arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PointerHandlers.h"
#include "engine/core/World.h"
#include "engine/data/JsonFields.h"
#include "game/framework/ClickAction.h"
#include "game/framework/ClickSlotAction.h"
#include "game/framework/SharedObject.h"

namespace {

using Quarn::ClickEvent;
using Quarn::ClickSlotEvent;
using Quarn::CustomEvent::Bind;
using Quarn::CustomEvent::EventOptions;

// Both handlers write to names, but only slot clicks add an id, so the two lists can differ in
// length.
struct Clicks {
    std::vector<std::string> names;
    std::vector<int> ids;
    void OnClick(ClickEvent& e, EventOptions&) { names.push_back(e.name); }
    void OnSlot(ClickSlotEvent& e, EventOptions&) {
        names.push_back(e.name);
        ids.push_back(e.id);
    }
};

// An interface root with the injector; buttons below it find it as their
// nearest ancestor's.
struct ClickActionTest : ::testing::Test {
    Engine::World world;
    Engine::SceneObject* ui = world.CreateObject("ui");
    IInjector& injector = *ui->AddComponent<SharedObject>();
    Clicks clicks;

    void SetUp() override {
        injector.GetExternalEvent<ClickEvent>().Add(Bind<&Clicks::OnClick>(&clicks), 100);
        injector.GetExternalEvent<ClickSlotEvent>().Add(Bind<&Clicks::OnSlot>(&clicks), 100);
    }
    // External channels are shared between injectors, so a handler left behind would point to a
    // Clicks that is gone. Del needs the same object, method and order that Add was given.
    void TearDown() override {
        injector.GetExternalEvent<ClickEvent>().Del(Bind<&Clicks::OnClick>(&clicks), 100);
        injector.GetExternalEvent<ClickSlotEvent>().Del(Bind<&Clicks::OnSlot>(&clicks), 100);
    }

    // Reads the fields while the object is still detached, so the action has its name and
    // references by the time it joins the world under its parent.
    template <class Action>
    Engine::SceneObject* Button(const std::string& name, Engine::Transform& parent, const nlohmann::json& fields,
                                Engine::JsonReadContext context = {}) {
        auto object = world.CreateDetached(name);
        Engine::ReadObjectFields(*object->AddComponent<Action>(), fields, context, "");
        return world.Attach(std::move(object), &parent);
    }
};

TEST_F(ClickActionTest, AClickRaisesTheNamedEventOnTheExternalChannel) {
    Engine::SceneObject* panel = world.CreateObject("panel", &ui->transform());
    // The button sits two levels below the injector, so the search has to go past the panel.
    Engine::SceneObject* next = Button<Quarn::ClickAction>("next", panel->transform(), {{"_name", "win.next"}});
    EXPECT_TRUE(Engine::SendClick(*next));
    EXPECT_TRUE(Engine::SendClick(*next));
    EXPECT_EQ(clicks.names, (std::vector<std::string>{"win.next", "win.next"}));
}

TEST_F(ClickActionTest, SlotIdsFollowTheSlotsPlaceAmongItsSiblings) {
    Engine::SceneObject* strip = world.CreateObject("strip", &ui->transform());
    std::vector<Engine::SceneObject*> slots;
    for (int i = 0; i < 3; ++i) {
        // The clicked widget sits inside its slot; the slot's place is the id.
        Engine::SceneObject* slot = world.CreateObject("slot" + std::to_string(i), &strip->transform());
        Engine::JsonReadContext context;
        // Each round maps "slot" to its own object, so the same JSON reference leads every icon to
        // a different slot.
        context.ids["slot"] = slot;
        slots.push_back(Button<Quarn::ClickSlotAction>("icon", slot->transform(),
                                                       {{"_name", "upgrade"}, {"_indexedTransform", {{"ref", "slot"}}}},
                                                       context));
    }
    for (Engine::SceneObject* icon : slots) Engine::SendClick(*icon);
    EXPECT_EQ(clicks.ids, (std::vector<int>{0, 1, 2}));

    // Moves the third slot to the front, giving the order slot2, slot0, slot1. Clicking the icons
    // in their old order must then give 1, 2, 0, so the id is read at the click and not kept from
    // creation.
    slots[2]->parent()->transform().SetSiblingIndex(0);
    clicks.ids.clear();
    for (Engine::SceneObject* icon : slots) Engine::SendClick(*icon);
    EXPECT_EQ(clicks.ids, (std::vector<int>{1, 2, 0}));
    // names was not cleared with ids, so this is the very first click.
    EXPECT_EQ(clicks.names.front(), "upgrade");
}

}  // namespace
