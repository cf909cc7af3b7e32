/*
 * Drives the live scene: attaches object trees, wakes and disables their components, and advances
 * time through a fixed order of phases. Trees are built detached, then marked live and woken in
 * one batch, so callbacks meet a complete tree. Enable and DisableComponent keep the dispatch
 * lists in step with component state. Queued destruction and requested scene loads wait until the
 * end of the frame, because earlier phases still run over the same objects. Modules get their
 * hooks in table order between the phases.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateCopy.h"

namespace Engine {

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;

// Appends without clearing, which lets ReplaceScene gather several roots into one list. The list
// is a snapshot, taken before callbacks can change the tree.
void CollectComponents(SceneObject& root, std::vector<Component*>& out) {
    root.ForEach([&](SceneObject& object) {
        for (const auto& component : object.components()) out.push_back(component.get());
    });
}
}  // namespace

World::World(Project project, uint32_t seed)
    : _project(std::move(project)), _random(seed) {}

// Objects go first, while modules and delayed calls still exist, because ObjectGone uses both. The
// loop depends on DestroyNow taking the root out of _roots.
World::~World() {
    while (!_roots.empty()) _destruction.DestroyNow(_roots.back().get());
    _delayed.Clear();
    // In table order, each row emptied before its module goes, so that a
    // module asking for one already gone finds none.
    for (ModuleRow& row : _modules) {
        row.tag = nullptr;
        row.module.reset();
    }
    _modulesWithoutHooks.clear();
}

// --- objects -------------------------------------------------------------------

std::unique_ptr<SceneObject> World::CreateDetached(std::string name) {
    return std::make_unique<SceneObject>(*this, std::move(name));
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    return Attach(CreateDetached(std::move(name)), parent);
}

SceneObject* World::Attach(std::unique_ptr<SceneObject> tree, Transform* parent, bool worldPositionStays) {
    if (!tree) return nullptr;
    glm::vec3 position = tree->transform().position();
    glm::quat rotation = tree->transform().rotation();
    SceneObject* attached = tree.get();
    if (parent) {
        parent->sceneObject().AdoptChild(std::move(tree), CoreKey{});
    } else {
        AdoptRoot(std::move(tree), CoreKey{});
    }
    if (worldPositionStays) attached->transform().SetPositionAndRotation(position, rotation);
    // Under a parent that is not live yet, the tree stays dormant; it wakes when the outer tree is
    // attached.
    bool live = !parent || parent->sceneObject().live();
    if (!live) return attached;
    // The whole tree is marked live before the first callback, since Wake skips components whose
    // owner is not live.
    attached->ForEach([](SceneObject& object) { object.MarkLive(true, CoreKey{}); });
    std::vector<Component*> components;
    CollectComponents(*attached, components);
    Wake(std::move(components), CoreKey{});
    return attached;
}

SceneObject* World::AdoptRoot(std::unique_ptr<SceneObject> object, CoreKey, int index) {
    SceneObject* adopted = object.get();
    if (index < 0 || index >= static_cast<int>(_roots.size())) _roots.push_back(std::move(object));
    else _roots.insert(_roots.begin() + index, std::move(object));
    return adopted;
}

std::unique_ptr<SceneObject> World::ReleaseRoot(SceneObject& object, CoreKey) {
    // From the back: unloading and shutting down release the newest roots first.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
        if (it->get() == &object) {
            auto released = std::move(*it);
            // A reverse iterator's base lies one element further on, so next(it).base() is the
            // element itself: with three roots, rbegin has base 3 and its next has base 2, the
            // last root.
            _roots.erase(std::next(it).base());
            return released;
        }
    return nullptr;
}

std::unique_ptr<SceneObject> World::Clone(const SceneObject& original) { return TemplateCopy::Clone(*this, original); }

SceneObject* World::Instantiate(const SceneObject& original, Transform* parent) {
    return Attach(Clone(original), parent, false);
}

SceneObject* World::Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
    auto copy = Clone(original);
    if (parent) {
        // Place in world space under the parent before anything wakes.
        copy->transform().localPosition(parent->InverseTransformPoint(position));
        // Cancels the parent's turn: under a parent turned 90 degrees, a wanted world turn of 90
        // degrees about the same axis gives no local rotation.
        copy->transform().localRotation(glm::inverse(parent->rotation()) * rotation);
    } else {
        copy->transform().localPosition(position);
        copy->transform().localRotation(rotation);
    }
    return Attach(std::move(copy), parent, false);
}

void World::Destroy(Object* object, float delay) { _destruction.Queue(object, delay, _time.time); }

void World::DestroyImmediate(Object* object) {
    if (object && object->alive()) _destruction.DestroyNow(object);
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // The mark goes on the root because ReplaceScene looks at roots alone.
    object->transform().root()->sceneObject().KeepOnLoad(CoreKey{});
}

// For "a/b/c" the root is "a" and its own Find gets "b/c". The first root of that name that is not
// queued for destruction decides the result, even when the rest of the path is missing there.
SceneObject* World::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& root : _roots)
        if (root->name() == head && !root->destroyQueued())
            return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

size_t World::objectCount() const {
    size_t count = 0;
    for (const auto& root : _roots) root->ForEach([&](SceneObject&) { ++count; });
    return count;
}

void World::ObjectGone(SceneObject& object) {
    ForEachSystem([&](WorldSystem& system) { system.OnObjectDestroyed(object); });
    for (const auto& component : object.components()) CancelDelayedCalls(*component, CoreKey{});
}

void World::ComponentGone(Component& component) { CancelDelayedCalls(component, CoreKey{}); }

// --- life-cycle state ------------------------------------------------------------

void World::Wake(std::vector<Component*> components, CoreKey) {
    // Stable, so equal orders keep tree order: 10, -5, 10 becomes -5, then the two tens as
    // collected.
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        return a->type().executionOrder < b->type().executionOrder;
    });
    std::vector<std::shared_ptr<const Liveness>> lives;
    lives.reserve(components.size());
    // A callback may destroy components later in the list. The shared liveness records outlast
    // them and are checked before a pointer is used.
    for (Component* component : components) lives.push_back(component->life());
    for (size_t i = 0; i < components.size(); ++i) {
        if (!lives[i]->alive) continue;
        Component& component = *components[i];
        SceneObject& owner = component.sceneObject();
        if (!owner.live() || owner.destroyQueued() || component.destroyQueued() || !owner.activeInHierarchy()) continue;
        if (!component.awoken()) {
            component.RunAwake(CoreKey{});
            // Awake may have destroyed this very component, or disabled it or its owner, so the
            // conditions are tested again.
            if (!lives[i]->alive) continue;
        }
        if (component.enabled() && !component.isActiveAndEnabled() && owner.activeInHierarchy()) Enable(component);
    }
}

void World::RefreshState(SceneObject& root, CoreKey) {
    std::vector<Component*> all;
    CollectComponents(root, all);
    std::vector<Component*> wake;
    for (Component* component : all) {
        SceneObject& owner = component->sceneObject();
        bool active = owner.live() && owner.activeInHierarchy();
        // Disabling happens at once; waking is batched so that Wake can order it. Disabled
        // components join the batch too, because Awake runs regardless of the enabled flag.
        if (!active && component->isActiveAndEnabled()) DisableComponent(*component);
        else if (active) wake.push_back(component);
    }
    Wake(std::move(wake), CoreKey{});
}

void World::RefreshState(Component& component, CoreKey) {
    SceneObject& owner = component.sceneObject();
    bool active = owner.live() && owner.activeInHierarchy();
    if (active && component.enabled()) Wake({&component}, CoreKey{});
    else if (component.isActiveAndEnabled()) DisableComponent(component);
}

void World::Enable(Component& component) {
    // Listed before the callback: if the callback disables the component, the removal comes after
    // the addition.
    _dispatch.Add(component);
    component.RunEnable(CoreKey{});
}

void World::DisableComponent(Component& component) {
    _dispatch.Remove(component);
    // Routines end with the disabling, whereas delayed calls stay until cancelled or the component
    // is destroyed.
    _routines.StopAll(&component);
    component.RunDisable(CoreKey{});
}

void World::AddDelayedCall(Component& owner, std::function<void()> call, float seconds, CoreKey) {
    _delayed.Add(owner, std::move(call), _time.time + seconds);
}

void World::CancelDelayedCalls(const Component& owner, CoreKey) { _delayed.Cancel(owner); }

// --- scenes ----------------------------------------------------------------------------

void World::LoadScene(const std::string& name) {
    _pendingScene = name;
    _scenePending = true;
}

void World::LoadSceneNow(const std::string& name) {
    if (!_sceneReader) throw ContentError(name, "", "no scene reader is set");
    // Read in full before anything is unloaded, so a throwing reader leaves the old scene in
    // place.
    auto roots = _sceneReader(*this, name);
    ReplaceScene(name, std::move(roots));
}

void World::ReplaceScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots) {
    std::vector<SceneObject*> unload;
    for (const auto& root : _roots)
        if (!root->keptOnLoad()) unload.push_back(root.get());
    for (auto it = unload.rbegin(); it != unload.rend(); ++it) _destruction.DestroyNow(*it);

    // One list for the whole scene, so execution order holds across roots and Awake can find
    // objects of any new root.
    std::vector<Component*> components;
    for (auto& root : roots) {
        SceneObject* adopted = AdoptRoot(std::move(root), CoreKey{});
        adopted->ForEach([](SceneObject& object) { object.MarkLive(true, CoreKey{}); });
        CollectComponents(*adopted, components);
    }
    _sceneName = name;
    ++_sceneLoads;
    Wake(std::move(components), CoreKey{});
    ForEachSystem([](WorldSystem& system) { system.OnSceneLoaded(); });
}

// --- frame -------------------------------------------------------------------------------

void World::Frame(float deltaTime) {
    if (deltaTime < 0) deltaTime = 0;
    ++_time.frameCount;
    _time.unscaledDeltaTime = deltaTime;
    // With timeScale 0.5, a frame of 0.02 s advances game time by 0.01 s and unscaled time by 0.02
    // s.
    _time.deltaTime = deltaTime * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += deltaTime;
    _routines.BeginFrame(_time.frameCount, _time.time);

    ForEachSystem([](WorldSystem& system) { system.OnFrameBegin(); });

    RunFixedSteps();

    _dispatch.RunStarts();
    _dispatch.Run(Phase::Update);
    _routines.Step();
    _delayed.RunDue(_time.time);
    ForEachSystem([](WorldSystem& system) { system.OnUpdate(); });

    _dispatch.Run(Phase::LateUpdate);
    ForEachSystem([](WorldSystem& system) { system.OnLateUpdate(); });

    if (_presenter) _presenter();
    EndOfFrame();
}

void World::RunFixedSteps() {
    _fixedAccumulator += _time.deltaTime;
    const float frameDelta = _time.deltaTime;
    int steps = 0;
    // Runs whole steps and carries the rest: 0.05 s gathered at a step of 0.02 s gives two steps
    // and leaves 0.01 s. The tolerance lets a sum that rounding left just short of a step still
    // count. After a full second, eight steps leave 0.84 s, which is then cut to 0.02 s.
    while (_fixedAccumulator + 1e-7 >= _time.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        _fixedAccumulator -= _time.fixedDeltaTime;
        ++steps;
        _time.inFixedStep = true;
        // Callbacks read the step length from the same deltaTime field; the frame's value is put
        // back after the hooks.
        _time.deltaTime = _time.fixedDeltaTime;
        _dispatch.Run(Phase::FixedUpdate);
        const float step = _time.fixedDeltaTime;
        ForEachSystem([step](WorldSystem& system) { system.OnFixedStep(step); });
        _time.inFixedStep = false;
        _time.deltaTime = frameDelta;
    }
    // A long stall does not leave steps owing for the frames after it.
    if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = std::min<double>(_fixedAccumulator, _time.fixedDeltaTime);
}

void World::EndOfFrame() {
    _destruction.RunDue(_time.time);
    if (_scenePending) {
        // Cleared before loading, so a LoadScene call from a waking component is kept for the next
        // frame.
        _scenePending = false;
        try {
            LoadSceneNow(_pendingScene);
        } catch (const ContentError& error) {
            Log::Error(error.what());
        }
    }
}

void World::RunGuiPass() { _dispatch.RunGui(); }

void World::SetFocus(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    _dispatch.RunFocus(focused);
}

void World::Quit() {
    SetFocus(false);
    _quit = true;
}

// --- modules ------------------------------------------------------------------------------

void World::RefuseModule(ModuleSlot slot, const std::type_info& type) {
    throw std::logic_error(DemangledName(type) + " asks for module row " + std::to_string(static_cast<size_t>(slot)) +
                           ", which another module holds");
}

// Modules without a row are not visited. The table has a fixed size, so a module made inside a
// hook does not upset the loop.
void World::ForEachSystem(const std::function<void(WorldSystem&)>& call) {
    // By row: a module made during the hook runs in it when its row is still to come.
    for (ModuleRow& row : _modules)
        if (row.module) call(*row.module);
}

}  // namespace Engine
