#pragma once
#include <functional>
#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Destruction.h"
#include "engine/core/PhaseDispatch.h"
#include "engine/core/Project.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateCopy.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

class World;

// Reads a scene by name into detached trees (not yet live); throws ContentError.
using SceneReader = std::function<std::vector<std::unique_ptr<SceneObject>>(World&, const std::string& name)>;

// The runtime: the live scene, the frame loop, time, routines, delayed
// calls, destruction and scene loading. One frame (Frame):
//   1. OnFrameBegin hooks (input for the frame is already set)
//   2. fixed steps for the time gathered: FixedUpdate calls, then OnFixedStep hooks
//   3. Start calls of components enabled since the last frame
//   4. Update calls by execution-order class, routines, delayed calls, OnUpdate hooks
//   5. LateUpdate calls, OnLateUpdate hooks
//   6. the presenter (drawing and the GUI pass; none headless)
//   7. queued destruction, then a requested scene load
class World : private Destruction::Owner {
public:
    explicit World(Project project = {}, uint32_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects -----------------------------------------------------------
    // A new live, active, empty object (a root, or under `parent`).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // A detached object for building trees that are attached later.
    std::unique_ptr<SceneObject> CreateDetached(std::string name);
    // Makes a detached tree live under `parent` (or as a root) and wakes its
    // components: creation then enable, by execution-order class, lower first.
    SceneObject* Attach(std::unique_ptr<SceneObject> tree, Transform* parent = nullptr, bool worldPositionStays = false);
    // Copies an object (a template or a live object) with its components and
    // children; references into the copied tree point into the copy, others
    // are kept. The copy is live and woken at once.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent = nullptr);
    template <class T>
        requires std::is_base_of_v<Component, T>
    T* Instantiate(const T& original, Transform* parent = nullptr) {
        return CopyOf(original, Instantiate(original.sceneObject(), parent));
    }
    template <class T>
        requires std::is_base_of_v<Component, T>
    T* Instantiate(const T& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) {
        return CopyOf(original, Instantiate(original.sceneObject(), position, rotation, parent));
    }
    // Copies a tree without attaching it (used by content loading).
    std::unique_ptr<SceneObject> Clone(const SceneObject& original);

    // Destroys a scene object (with its children) or a component at the end
    // of this frame, or after `delay` seconds of game time.
    void Destroy(Object* object, float delay = 0);
    // Destroys at once; for tools and tests, never during a frame.
    void DestroyImmediate(Object* object);
    // The object (a root) stays when another scene is loaded.
    void DontDestroyOnLoad(SceneObject* object);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return _roots; }
    SceneObject* Find(const std::string& path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : _roots)
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> all;
        for (const auto& root : _roots) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    }
    // Live scene objects.
    size_t objectCount() const;

    // --- scenes --------------------------------------------------------------
    void sceneReader(SceneReader reader) { _sceneReader = std::move(reader); }
    // Replaces the current scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Replaces the current scene now (start-up, tests). Throws ContentError and
    // keeps the current scene when the new one cannot be read.
    void LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return _sceneName; }
    int sceneLoads() const { return _sceneLoads; }

    // --- frame ---------------------------------------------------------------
    void Frame(float deltaTime);
    void presenter(std::function<void()> present) { _presenter = std::move(present); }
    // The GUI pass: OnGUI of every active component that has one.
    void RunGuiPass();
    // Focus changes reach every active component's OnApplicationFocus at once.
    void SetFocus(bool focused);
    bool focused() const { return _focused; }
    // Ends the run: focus is lost first (so progress is saved), then the loop stops.
    void Quit();
    bool quitRequested() const { return _quit; }

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Random& random() { return _random; }
    Project& project() { return _project; }
    const Project& project() const { return _project; }
    RoutineScheduler& routines() { return _routines; }

    // --- modules ---------------------------------------------------------------
    // The module of class T, made on first request. Its hooks run in the row
    // T::Slot of the module order table (ModuleSlot.h), never in the order of
    // requests. Throws std::logic_error when another class holds that row.
    // A class without a row (such as the game's own tallies) may have no hooks.
    template <class T>
    T& System() {
        if constexpr (TabledModule<T>) {
            ModuleRow& row = _modules[static_cast<size_t>(T::Slot)];
            if (row.tag != &ModuleTag<T>) {
                if (row.module) RefuseModule(T::Slot, typeid(T));
                std::unique_ptr<WorldSystem> made(new T(*this));
                row.module = std::move(made);
                row.tag = &ModuleTag<T>;
            }
            return static_cast<T&>(*row.module);
        } else {
            static_assert(!OverridesHooks<T>(), "a module with hooks needs a row of the module order table");
            if (T* found = FindSystem<T>()) return *found;
            std::unique_ptr<WorldSystem> made(new T(*this));
            T& ref = static_cast<T&>(*made);
            _modulesWithoutHooks.push_back({std::move(made), &ModuleTag<T>});
            return ref;
        }
    }
    template <class T>
    T* FindSystem() const {
        if constexpr (TabledModule<T>) {
            const ModuleRow& row = _modules[static_cast<size_t>(T::Slot)];
            return row.tag == &ModuleTag<T> ? static_cast<T*>(row.module.get()) : nullptr;
        } else {
            for (const ModuleRow& row : _modulesWithoutHooks)
                if (row.tag == &ModuleTag<T>) return static_cast<T*>(row.module.get());
            return nullptr;
        }
    }

    // --- used by scene objects, transforms and components ------------------------
    void Wake(std::vector<Component*> components, CoreKey);
    void RefreshState(SceneObject& root, CoreKey);
    void RefreshState(Component& component, CoreKey);
    void AddDelayedCall(Component& owner, std::function<void()> call, float seconds, CoreKey);
    void CancelDelayedCalls(const Component& owner, CoreKey);
    SceneObject* AdoptRoot(std::unique_ptr<SceneObject> object, CoreKey, int index = -1);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object, CoreKey) override;

private:
    // One row of the module order table; `tag` tells which class holds it.
    struct ModuleRow {
        std::unique_ptr<WorldSystem> module;
        const void* tag = nullptr;
    };
    template <class T>
    static constexpr char ModuleTag = 0;
    template <class T>
    static T* CopyOf(const T& original, SceneObject* copy);
    [[noreturn]] static void RefuseModule(ModuleSlot slot, const std::type_info& type);

    void Enable(Component& component);
    void DisableComponent(Component& component) override;
    void ObjectGone(SceneObject& object) override;
    void ComponentGone(Component& component) override;
    void RunFixedSteps();
    void EndOfFrame();
    void ReplaceScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots);
    void ForEachSystem(const std::function<void(WorldSystem&)>& call);

    Project _project;
    Time _time;
    Random _random;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    PhaseDispatch _dispatch;
    DelayedCalls _delayed;
    Destruction _destruction{*this};
    std::array<ModuleRow, static_cast<size_t>(ModuleSlot::Count)> _modules;
    std::vector<ModuleRow> _modulesWithoutHooks;  // in the order made
    SceneReader _sceneReader;
    std::string _sceneName;
    std::string _pendingScene;
    bool _scenePending = false;
    int _sceneLoads = 0;
    double _fixedAccumulator = 0;
    std::function<void()> _presenter;
    bool _focused = true;
    bool _quit = false;
};

template <class T>
T* World::CopyOf(const T& original, SceneObject* copy) {
    return copy ? static_cast<T*>(TemplateCopy::Corresponding(original, *copy)) : nullptr;
}

}  // namespace Engine
