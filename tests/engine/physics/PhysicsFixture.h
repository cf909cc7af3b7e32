/*
 * Gives the physics tests a world built from a small project with two named layers, and short
 * helpers to place objects and colliders and to advance time. A test file derives its own fixture
 * from PhysicsFixture; tests that need other settings build a World from PhysicsTestProject
 * themselves.
 */
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

// Layers of the test project besides "Default" (0).
constexpr int Enemy = 6;
constexpr int Prop = 10;

// The argument becomes the project's "physics" section; the default empty object leaves each
// setting at its default.
inline Engine::Project PhysicsTestProject(nlohmann::json physics = nlohmann::json::object()) {
    Engine::Project project;
    project.SetLayer(Enemy, "Enemy");
    project.SetLayer(Prop, "Prop");
    project.SetSection("physics", std::move(physics));
    return project;
}

// A headless world of the test project, with helpers to place colliders.
class PhysicsFixture : public ::testing::Test {
protected:
    explicit PhysicsFixture(nlohmann::json physics = nlohmann::json::object())
        : world(PhysicsTestProject(std::move(physics))), physics(world.System<Engine::PhysicsWorld>()) {}

    Engine::SceneObject* Object(const char* name, const glm::vec3& position, int layer = 0,
                                Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        // Set after the object has its parent and given in world space: a head at {5, 2, 0} under
        // a root at {5, 0, 0} ends up 2 above it.
        object->transform().position(position);
        object->layer(layer);
        return object;
    }

    Engine::BoxCollider* Box(const char* name, const glm::vec3& position, const glm::vec3& size, int layer = 0,
                             Engine::SceneObject* parent = nullptr) {
        auto* box = Object(name, position, layer, parent)->AddComponent<Engine::BoxCollider>();
        box->size(size);
        return box;
    }

    // A 20 × 1 × 20 floor on "Default" whose top is at y = 0.
    Engine::BoxCollider* Ground() { return Box("ground", {0, -0.5f, 0}, {20, 1, 20}); }

    // The expected values in the tests count on each frame of 0.02 s running one physics step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.02f);
    }

    // One bit per layer: layer 0 gives 1, Enemy (6) gives 64.
    static Engine::LayerMask Mask(int layer) { return {1 << layer}; }

    // Must stay declared before the reference below: members are initialised in this order, and
    // the reference is taken from the finished world.
    Engine::World world;
    Engine::PhysicsWorld& physics;
};
