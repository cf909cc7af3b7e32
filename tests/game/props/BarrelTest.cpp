/*
 * Hits a barrel with damage of differing method names and counts the blasts that reach bystanders.
 * The fixture builds a small physics scene in which each bystander carries its handler on the root
 * and its colliders on child objects, so a blast has to get from a collider to the handler above
 * it. The tests then call TakeDamage directly, read the counters in the same frame, and run one
 * frame before asking whether the barrel is still in the world.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/common/IExplosionHandle.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/props/Barrel.h"
#include "support/AuthoredField.h"

namespace {

// Counts the blasts that reach it.
struct CountingHandle : Engine::Component, Client::IExplosionHandle {
    int blasts = 0;
    void OnExplosion(glm::vec3, float) override { ++blasts; }
};

// A barrel at the origin (radius 3, layer 6 only), a victim with two
// colliders in reach, one on the wrong layer in reach and one far away.
struct BarrelTest : ::testing::Test {
    Engine::World world;
    Client::Props::Barrel* barrel = nullptr;
    CountingHandle *twoColliders = nullptr, *wrongLayer = nullptr, *far = nullptr;

    CountingHandle* Victim(const char* name, glm::vec3 at, int layer, int colliders) {
        auto* object = world.CreateObject(name);
        object->transform().position(at);
        // The handler sits on the parent while the colliders sit on its children. With two parts
        // in reach, one blast meets the same handler twice and must still count once.
        auto* handle = object->AddComponent<CountingHandle>();
        for (int i = 0; i < colliders; ++i) {
            auto* part = world.CreateObject("Part", &object->transform());
            part->layer(layer);
            part->AddComponent<Engine::BoxCollider>();
        }
        return handle;
    }

    BarrelTest() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        auto detached = world.CreateDetached("Barrel");
        detached->AddComponent<SharedObject>();
        barrel = detached->AddComponent<Client::Props::Barrel>();
        // The mask is a bit set: 1 << 6 is 64, so layer 6 passes and layer 0 does not. It is
        // written while the barrel is still detached, before Attach puts it into the world.
        TestSupport::AuthoredField<Engine::LayerMask>(*barrel, "_damageMask").value = 1 << 6;
        world.Attach(std::move(detached));
        twoColliders = Victim("Near", {1, 0, 0}, 6, 2);
        wrongLayer = Victim("Ground", {0, 0, 1}, 0, 1);
        far = Victim("Far", {10, 0, 0}, 6, 1);
        // No frame runs before the first hit, so the positions set above are handed to the physics
        // world here.
        world.System<Engine::PhysicsWorld>().SyncTransforms();
    }
    ~BarrelTest() override { Quarn::SceneLinkRegistrator::ClearForTests(); }
};

TEST_F(BarrelTest, FragileHitsTellEachHandlerInReachOnceEvenTwiceInAFrame) {
    barrel->TakeDamage(1, "ice-freeze");
    EXPECT_EQ(twoColliders->blasts, 0);
    barrel->TakeDamage(1, "fireball");
    barrel->TakeDamage(1, "shuriken");  // same frame: no second explosion
    EXPECT_EQ(twoColliders->blasts, 1);
    EXPECT_EQ(wrongLayer->blasts, 0);
    EXPECT_EQ(far->blasts, 0);
    // The barrel leaves the world with the frame, not inside TakeDamage, which is why a second hit
    // in the same frame can still reach it.
    world.Frame(1.0f / 60);
    EXPECT_EQ(world.Find("Barrel"), nullptr);
}

TEST_F(BarrelTest, OtherElementsLeaveItStanding) {
    // "Fireball" differs from the "fireball" that sets the barrel off by its capital letter alone,
    // so the match depends on case.
    for (const char* method : {"ice-freeze", "lightning", "wind", "Fireball"}) barrel->TakeDamage(1, method);
    world.Frame(1.0f / 60);
    EXPECT_NE(world.Find("Barrel"), nullptr);
    EXPECT_EQ(twoColliders->blasts, 0);
}

}  // namespace
