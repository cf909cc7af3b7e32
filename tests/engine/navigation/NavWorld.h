#pragma once
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"

namespace Engine {

// A headless world stepped at 60 frames a second, with a 30 x 30 floor
// (top at y = 0) and, when asked, a wall from x = -5 to 5 across z = 0.
struct NavWorld {
    static constexpr float Step = 1 / 60.0f;

    explicit NavWorld(bool wall = false, Project project = {}) : world(std::move(project)) {
        Navigation& navigation = world.System<Navigation>();
        navigation.AddStaticBox({0, -0.5f, 0}, {15, 0.5f, 15});
        if (wall) navigation.AddStaticBox({0, 1, 0}, {5, 1, 0.25f});
        navigation.Bake();
    }

    NavMeshAgent* Agent(const glm::vec3& position, const char* name = "agent") {
        SceneObject* object = world.CreateObject(name);
        object->transform().position(position);
        return object->AddComponent<NavMeshAgent>();
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += Step) world.Frame(Step);
    }

    World world;
};

}  // namespace Engine
