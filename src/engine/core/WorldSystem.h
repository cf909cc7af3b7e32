#pragma once
#include <concepts>
#include <type_traits>

#include "engine/core/ModuleSlot.h"

namespace Engine {

class SceneObject;
class World;

// An engine module's hooks into the frame (physics, navigation, animation,
// effects, interface, ...). Made on first request with World::System<T>();
// a module class states its row of the module order table as
// `static constexpr ModuleSlot Slot`, which fixes where its hooks run.
// A module outside the table (the game's own per-world state) has no hooks.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnFrameBegin() {}             // after input, before fixed steps
    virtual void OnFixedStep(float /*dt*/) {}  // after the physics-step calls
    virtual void OnUpdate() {}                 // after per-frame calls, routines and delayed calls
    virtual void OnLateUpdate() {}             // after the after-update calls
    virtual void OnSceneLoaded() {}            // a scene was read and woken
    virtual void OnObjectDestroyed(SceneObject&) {}

protected:
    explicit WorldSystem(World& world) : _world(world) {}
    World& world() const { return _world; }

private:
    World& _world;
};

// A module class with a row of the module order table.
template <class T>
concept TabledModule = requires {
    { T::Slot } -> std::convertible_to<ModuleSlot>;
};

// Whether a module class overrides any hook of WorldSystem.
template <class T>
constexpr bool OverridesHooks() {
    return !std::is_same_v<decltype(&T::OnFrameBegin), void (WorldSystem::*)()> ||
           !std::is_same_v<decltype(&T::OnFixedStep), void (WorldSystem::*)(float)> ||
           !std::is_same_v<decltype(&T::OnUpdate), void (WorldSystem::*)()> ||
           !std::is_same_v<decltype(&T::OnLateUpdate), void (WorldSystem::*)()> ||
           !std::is_same_v<decltype(&T::OnSceneLoaded), void (WorldSystem::*)()> ||
           !std::is_same_v<decltype(&T::OnObjectDestroyed), void (WorldSystem::*)(SceneObject&)>;
}

}  // namespace Engine
