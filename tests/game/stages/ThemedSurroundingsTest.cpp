/*
 * Checks that floor pieces and the sky change their material when the player's element changes. A
 * shared configuration holds the material lists by slot name, and an event raised on a separate
 * object carries the new element to them. Floors wrap an element past the end of their list, while
 * the sky ignores one. The configuration has to be registered before a floor or sky is attached,
 * because they take their first material on waking.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/PlayerWeaponUpdateExtEvent.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/stages/Platform.h"
#include "game/stages/SkyboxBehaviour.h"
#include "support/AuthoredField.h"

namespace {

using Client::Players::PlayerWeaponUpdateExtEvent;
using Slots = std::vector<Client::SceneMaterialConfig::MaterialsSlot>;

// A configuration with a "Platform" slot of three floors, a "Lava" slot of
// two and a "Skybox" slot of two skies; floor pieces and the sky are built
// detached and woken as a loaded scene would wake them.
struct ThemedSurroundingsTest : ::testing::Test {
    Engine::World world;
    // Expectations compare the addresses of these materials; their contents play no part.
    Engine::Material floors[3], lava[2], skies[2], authored;
    SharedObject* events = nullptr;

    ThemedSurroundingsTest() {
        // The registry outlives a single test, so it is emptied before and after each one to keep
        // links to dead objects out of the next.
        Quarn::SceneLinkRegistrator::ClearForTests();
        auto* config = world.CreateObject("Materials")->AddComponent<Client::SceneMaterialConfig>();
        auto& slots = TestSupport::AuthoredField<Slots>(*config, "_materialsSlots");
        slots.resize(3);
        // This slot must stay first: a floor with an unknown slot name falls back to slot 0, and a
        // test expects these floors there.
        slots[0].name = "Platform";
        for (auto& m : floors) slots[0].materials.emplace_back(&m);
        slots[1].name = "Lava";
        for (auto& m : lava) slots[1].materials.emplace_back(&m);
        slots[2].name = "Skybox";
        for (auto& m : skies) slots[2].materials.emplace_back(&m);
        Quarn::SceneLinkRegistrator::AddLink(config);
        events = world.CreateObject("Events")->AddComponent<SharedObject>();
    }
    ~ThemedSurroundingsTest() override { Quarn::SceneLinkRegistrator::ClearForTests(); }

    // The slot name has to be in place before the piece wakes, hence the detached build. A null
    // name leaves the component's own default, which the tests expect to lead to the "Platform"
    // slot.
    Engine::MeshRenderer* Floor(const char* slotName) {
        auto detached = world.CreateDetached("Floor");
        detached->AddComponent<SharedObject>();
        auto* renderer = detached->AddComponent<Engine::MeshRenderer>();
        // Differs from every configured floor, so a floor that failed to take element 0 on waking
        // would be noticed.
        renderer->sharedMaterial(&authored);
        auto* platform = detached->AddComponent<Client::Stages::Platform>();
        if (slotName) TestSupport::AuthoredField<std::string>(*platform, "_materialSlotName") = slotName;
        world.Attach(std::move(detached), nullptr);
        return renderer;
    }

    void Choose(int id) { events->GetExternalEvent<PlayerWeaponUpdateExtEvent>().Invoke({id}); }
};

TEST_F(ThemedSurroundingsTest, FloorStartsOnElementZeroAndWrapsPastItsList) {
    Engine::MeshRenderer* floor = Floor(nullptr);
    EXPECT_EQ(floor->sharedMaterial(), &floors[0]);
    // The index is the element modulo the list's length of 3: 3 gives 0, 4 gives 1 and 9 gives 0.
    const struct { int element; int material; } table[] = {{1, 1}, {2, 2}, {3, 0}, {4, 1}, {9, 0}};
    for (auto [element, material] : table) {
        Choose(element);
        EXPECT_EQ(floor->sharedMaterial(), &floors[material]) << "element " << element;
    }
}

TEST_F(ThemedSurroundingsTest, FloorOfItsOwnSlotOrTheFirstSlotWhenTheNameIsUnknown) {
    Engine::MeshRenderer* hot = Floor("Lava");
    Engine::MeshRenderer* unknown = Floor("NoSuchSlot");
    // One element tells the two lists apart: 3 modulo 2 is 1 in the lava list, 3 modulo 3 is 0 in
    // the first slot's list.
    Choose(3);
    EXPECT_EQ(hot->sharedMaterial(), &lava[1]);
    EXPECT_EQ(unknown->sharedMaterial(), &floors[0]);
}

TEST_F(ThemedSurroundingsTest, DisabledFloorStopsListeningAndTakesItsListAnewWhenEnabled) {
    Engine::MeshRenderer* floor = Floor(nullptr);
    floor->sceneObject().SetActive(false);
    Choose(2);
    EXPECT_EQ(floor->sharedMaterial(), &floors[0]);
    floor->sceneObject().SetActive(true);
    EXPECT_EQ(floor->sharedMaterial(), &floors[0]);  // element 0 on enable, whatever is current
    // Shows that enabling also brought the subscription back, not just the material.
    Choose(1);
    EXPECT_EQ(floor->sharedMaterial(), &floors[1]);
}

TEST_F(ThemedSurroundingsTest, SkyFollowsTheElementWithoutWrapping) {
    auto detached = world.CreateDetached("Sky");
    detached->AddComponent<SharedObject>();
    detached->AddComponent<Client::Stages::SkyboxBehaviour>();
    world.Attach(std::move(detached), nullptr);
    auto& graphics = world.System<Engine::Graphics>();
    EXPECT_EQ(graphics.skybox(), &skies[0]);
    Choose(1);
    EXPECT_EQ(graphics.skybox(), &skies[1]);
    Choose(2);  // beyond the list: a short sky list leaves the sky as it is
    EXPECT_EQ(graphics.skybox(), &skies[1]);
}

}  // namespace
