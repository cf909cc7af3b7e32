#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateCopy.h"

namespace Engine {

namespace {
bool Bucketed(Phase phase) {
    return phase == Phase::Update || phase == Phase::LateUpdate || phase == Phase::FixedUpdate;
}
int CallIndex(Phase phase) { return phase == Phase::Update ? 0 : phase == Phase::LateUpdate ? 1 : 2; }
constexpr int kPendingSlot = -2;
constexpr int kMaxFixedStepsPerFrame = 8;

void CollectComponents(SceneObject& root, std::vector<Component*>& out) {
    root.ForEach([&](SceneObject& object) {
        for (const auto& component : object.components()) out.push_back(component.get());
    });
}
}  // namespace

World::World(Project project, uint32_t seed)
    : _project(std::move(project)), _random(seed) {}

World::~World() {
    _shuttingDown = true;
    while (!_roots.empty()) DestroyNow(_roots.back().get());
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
        SceneObject& owner = parent->sceneObject();
        tree->_parent = &owner;
        tree->transform().Touch();
        owner._children.push_back(std::move(tree));
    } else {
        AdoptRoot(std::move(tree));
    }
    if (worldPositionStays) attached->transform().SetPositionAndRotation(position, rotation);
    bool live = !parent || parent->sceneObject().live();
    if (!live) return attached;
    attached->ForEach([](SceneObject& object) { object._live = true; });
    std::vector<Component*> components;
    CollectComponents(*attached, components);
    Wake(std::move(components));
    return attached;
}

SceneObject* World::AdoptRoot(std::unique_ptr<SceneObject> object, int index) {
    object->_parent = nullptr;
    object->transform().Touch();
    SceneObject* adopted = object.get();
    if (index < 0 || index >= static_cast<int>(_roots.size())) _roots.push_back(std::move(object));
    else _roots.insert(_roots.begin() + index, std::move(object));
    return adopted;
}

std::unique_ptr<SceneObject> World::ReleaseRoot(SceneObject& object) {
    // From the back: unloading and shutting down release the newest roots first.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
        if (it->get() == &object) {
            auto released = std::move(*it);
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
        copy->transform().localRotation(glm::inverse(parent->rotation()) * rotation);
    } else {
        copy->transform().localPosition(position);
        copy->transform().localRotation(rotation);
    }
    return Attach(std::move(copy), parent, false);
}

void World::Destroy(Object* object, float delay) {
    if (!object || !object->alive()) return;
    if (delay > 0) {
        _timedDestroy.push_back({object->life(), object, _time.time + delay});
        return;
    }
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        if (so->_destroyQueued) return;
        so->_destroyQueued = true;
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (component->_destroyQueued) return;
        component->_destroyQueued = true;
    } else {
        return;  // assets and transforms are not destroyed on their own
    }
    _destroyQueue.push_back(object);
    _destroyQueueLife.push_back(object->life());
}

void World::DestroyImmediate(Object* object) {
    if (object && object->alive()) DestroyNow(object);
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    object->transform().root()->sceneObject()._survivesLoads = true;
}

SceneObject* World::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& root : _roots)
        if (root->name() == head && !root->_destroyQueued)
            return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

size_t World::objectCount() const {
    size_t count = 0;
    for (const auto& root : _roots) root->ForEach([&](SceneObject&) { ++count; });
    return count;
}

void World::DestroyNow(Object* object) {
    if (auto* component = dynamic_cast<Component*>(object)) {
        if (component->_enabledState) Disable(*component);
        if (component->_awoken && !component->_destroyedCalled) {
            component->_destroyedCalled = true;
            try {
                component->OnDestroy();
            } catch (...) {
                Detail::ReportFailure(*component, "OnDestroy");
            }
        }
        CancelDelayedCalls(*component);
        auto& list = component->_owner->_components;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == component) {
                list.erase(it);
                break;
            }
        return;
    }
    auto* so = dynamic_cast<SceneObject*>(object);
    if (!so) return;
    DestroyTree(*so);
    if (SceneObject* parent = so->_parent) {
        auto& siblings = parent->_children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == so) {
                siblings.erase(it);
                break;
            }
    } else {
        ReleaseRoot(*so);  // the released pointer deletes the tree here
    }
}

void World::DestroyTree(SceneObject& root) {
    // Children first: every disable call, then every destroy call.
    std::vector<SceneObject*> order;
    std::function<void(SceneObject&)> collect = [&](SceneObject& at) {
        for (const auto& child : at._children) collect(*child);
        order.push_back(&at);
    };
    collect(root);
    for (SceneObject* at : order)
        for (const auto& component : at->_components)
            if (component->_enabledState) Disable(*component);
    for (SceneObject* at : order)
        for (size_t i = 0; i < at->_components.size(); ++i) {
            Component& component = *at->_components[i];
            if (component._awoken && !component._destroyedCalled) {
                component._destroyedCalled = true;
                try {
                    component.OnDestroy();
                } catch (...) {
                    Detail::ReportFailure(component, "OnDestroy");
                }
            }
        }
    for (SceneObject* at : order) {
        ForEachSystem([&](WorldSystem& system) { system.OnObjectDestroyed(*at); });
        for (const auto& component : at->_components) CancelDelayedCalls(*component);
        at->_live = false;
    }
}

// --- life-cycle state ------------------------------------------------------------

void World::Wake(std::vector<Component*> components) {
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        return a->_type->executionOrder < b->_type->executionOrder;
    });
    std::vector<std::shared_ptr<const Liveness>> lives;
    lives.reserve(components.size());
    for (Component* component : components) lives.push_back(component->life());
    for (size_t i = 0; i < components.size(); ++i) {
        if (!lives[i]->alive) continue;
        Component& component = *components[i];
        SceneObject& owner = *component._owner;
        if (!owner._live || owner._destroyQueued || component._destroyQueued || !owner.activeInHierarchy()) continue;
        if (!component._awoken) {
            component._awoken = true;
            try {
                component.Awake();
            } catch (...) {
                Detail::ReportFailure(component, "Awake");
            }
            if (!lives[i]->alive) continue;
        }
        if (component._enabled && !component._enabledState && owner.activeInHierarchy()) Enable(component);
    }
}

void World::RefreshState(SceneObject& root) {
    std::vector<Component*> all;
    CollectComponents(root, all);
    std::vector<Component*> wake;
    for (Component* component : all) {
        SceneObject& owner = *component->_owner;
        bool active = owner._live && owner.activeInHierarchy();
        if (!active && component->_enabledState) Disable(*component);
        else if (active) wake.push_back(component);
    }
    Wake(std::move(wake));
}

void World::RefreshState(Component& component) {
    SceneObject& owner = *component._owner;
    bool active = owner._live && owner.activeInHierarchy();
    if (active && component._enabled) Wake({&component});
    else if (component._enabledState) Disable(component);
}

void World::Enable(Component& component) {
    component._enabledState = true;
    for (int p = 0; p < PhaseCount; ++p)
        if (component._type->overrides[p]) AddToPhase(static_cast<Phase>(p), component);
    if (!component._started) {
        _startQueue.push_back(&component);
        _startQueueLife.push_back(component.life());
    }
    try {
        component.OnEnable();
    } catch (...) {
        Detail::ReportFailure(component, "OnEnable");
    }
}

void World::Disable(Component& component) {
    component._enabledState = false;
    for (int p = 0; p < PhaseCount; ++p)
        if (component._slots[p] != -1) RemoveFromPhase(static_cast<Phase>(p), component);
    _routines.StopAll(&component);
    try {
        component.OnDisable();
    } catch (...) {
        Detail::ReportFailure(component, "OnDisable");
    }
}

void World::AddToPhase(Phase phase, Component& component) {
    DispatchList& list = _phases[static_cast<int>(phase)];
    int p = static_cast<int>(phase);
    if (Bucketed(phase)) {
        list.pending.push_back(&component);
        component._slots[p] = kPendingSlot;
    } else {
        component._slots[p] = static_cast<int>(list.flat.size());
        list.flat.push_back(&component);
    }
}

void World::RemoveFromPhase(Phase phase, Component& component) {
    DispatchList& list = _phases[static_cast<int>(phase)];
    int p = static_cast<int>(phase);
    int slot = component._slots[p];
    component._slots[p] = -1;
    if (slot == kPendingSlot) {
        list.pending.erase(std::find(list.pending.begin(), list.pending.end(), &component));
    } else if (!Bucketed(phase)) {
        list.flat[slot] = nullptr;
    } else {
        const TypeInfo& type = *component._type;
        for (Bucket& bucket : list.buckets)
            if (bucket.sequence == type.sequence) {
                bucket.members[slot] = nullptr;
                bucket.holes = true;
                break;
            }
    }
}

void World::MergePending(Phase phase) {
    DispatchList& list = _phases[static_cast<int>(phase)];
    if (list.pending.empty()) return;
    int p = static_cast<int>(phase);
    std::vector<Component*> waiting;
    for (Component* component : list.pending) {
        // Fixed steps begin only after the component's Start.
        if (phase == Phase::FixedUpdate && !component->_started) {
            waiting.push_back(component);
            continue;
        }
        const TypeInfo& type = *component->_type;
        auto at = std::lower_bound(list.buckets.begin(), list.buckets.end(), type,
                                   [](const Bucket& bucket, const TypeInfo& t) {
                                       return bucket.order != t.executionOrder ? bucket.order < t.executionOrder
                                                                               : bucket.sequence < t.sequence;
                                   });
        if (at == list.buckets.end() || at->sequence != type.sequence)
            at = list.buckets.insert(at, Bucket{type.executionOrder, type.sequence, type.call[CallIndex(phase)], {}, false});
        component->_slots[p] = static_cast<int>(at->members.size());
        at->members.push_back(component);
    }
    list.pending = std::move(waiting);
}

void World::RunPhase(Phase phase) {
    DispatchList& list = _phases[static_cast<int>(phase)];
    int p = static_cast<int>(phase);
    if (Bucketed(phase)) {
        for (size_t b = 0; b < list.buckets.size(); ++b) {
            // Members added while the bucket runs wait in the pending list, so
            // the bucket's storage does not move under the call.
            Bucket& bucket = list.buckets[b];
            bucket.call(bucket.members.data(), bucket.members.size());
        }
        for (Bucket& bucket : list.buckets) {
            if (!bucket.holes) continue;
            size_t kept = 0;
            for (Component* component : bucket.members)
                if (component) {
                    component->_slots[p] = static_cast<int>(kept);
                    bucket.members[kept++] = component;
                }
            bucket.members.resize(kept);
            bucket.holes = false;
        }
        return;
    }
    for (size_t i = 0; i < list.flat.size(); ++i)
        if (Component* component = list.flat[i]) {
            try {
                if (phase == Phase::Focus) component->OnApplicationFocus(_focused);
                else component->OnGUI();
            } catch (...) {
                Detail::ReportFailure(*component, phase == Phase::Focus ? "OnApplicationFocus" : "OnGUI");
            }
        }
    size_t kept = 0;
    for (Component* component : list.flat)
        if (component) {
            component->_slots[p] = static_cast<int>(kept);
            list.flat[kept++] = component;
        }
    list.flat.resize(kept);
}

void World::RunStarts() {
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        if (!_startQueueLife[i]->alive) continue;
        Component* component = _startQueue[i];
        if (component->_started || !component->_enabledState) continue;
        component->_started = true;
        try {
            component->Start();
        } catch (...) {
            Detail::ReportFailure(*component, "Start");
        }
    }
    // Components enabled but not started (disabled before their first frame) wait for the next enable.
    _startQueue.clear();
    _startQueueLife.clear();
}

void World::AddDelayedCall(Component& owner, std::function<void()> call, float seconds) {
    _delayed.Add(owner, std::move(call), _time.time + seconds);
}

void World::CancelDelayedCalls(const Component& owner) { _delayed.Cancel(owner); }

// --- scenes ----------------------------------------------------------------------------

void World::LoadScene(const std::string& name) {
    _pendingScene = name;
    _scenePending = true;
}

void World::LoadSceneNow(const std::string& name) {
    if (!_sceneReader) throw ContentError(name, "", "no scene reader is set");
    auto roots = _sceneReader(*this, name);
    ReplaceScene(name, std::move(roots));
}

void World::ReplaceScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots) {
    std::vector<SceneObject*> unload;
    for (const auto& root : _roots)
        if (!root->_survivesLoads) unload.push_back(root.get());
    for (auto it = unload.rbegin(); it != unload.rend(); ++it) DestroyNow(*it);

    std::vector<Component*> components;
    for (auto& root : roots) {
        SceneObject* adopted = AdoptRoot(std::move(root));
        adopted->ForEach([](SceneObject& object) { object._live = true; });
        CollectComponents(*adopted, components);
    }
    _sceneName = name;
    ++_sceneLoads;
    Wake(std::move(components));
    ForEachSystem([](WorldSystem& system) { system.OnSceneLoaded(); });
}

// --- frame -------------------------------------------------------------------------------

void World::Frame(float deltaTime) {
    if (deltaTime < 0) deltaTime = 0;
    ++_time.frameCount;
    _time.unscaledDeltaTime = deltaTime;
    _time.deltaTime = deltaTime * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += deltaTime;
    _routines.BeginFrame(_time.frameCount, _time.time);

    ForEachSystem([](WorldSystem& system) { system.OnFrameBegin(); });

    _fixedAccumulator += _time.deltaTime;
    const float frameDelta = _time.deltaTime;
    int steps = 0;
    while (_fixedAccumulator + 1e-7 >= _time.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        _fixedAccumulator -= _time.fixedDeltaTime;
        ++steps;
        _time.inFixedStep = true;
        _time.deltaTime = _time.fixedDeltaTime;
        MergePending(Phase::FixedUpdate);
        RunPhase(Phase::FixedUpdate);
        const float step = _time.fixedDeltaTime;
        ForEachSystem([step](WorldSystem& system) { system.OnFixedStep(step); });
        _time.inFixedStep = false;
        _time.deltaTime = frameDelta;
    }
    if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = std::min<double>(_fixedAccumulator, _time.fixedDeltaTime);

    RunStarts();
    MergePending(Phase::Update);
    RunPhase(Phase::Update);
    _routines.Step();
    _delayed.RunDue(_time.time);
    ForEachSystem([](WorldSystem& system) { system.OnUpdate(); });

    MergePending(Phase::LateUpdate);
    RunPhase(Phase::LateUpdate);
    ForEachSystem([](WorldSystem& system) { system.OnLateUpdate(); });

    if (_presenter) _presenter();
    EndOfFrame();
}

void World::EndOfFrame() {
    for (auto it = _timedDestroy.begin(); it != _timedDestroy.end();) {
        if (!it->life->alive) {
            it = _timedDestroy.erase(it);
        } else if (it->due <= _time.time + 1e-9) {
            Object* object = it->object;
            it = _timedDestroy.erase(it);
            Destroy(object);
        } else {
            ++it;
        }
    }
    while (!_destroyQueue.empty()) {
        auto queue = std::move(_destroyQueue);
        auto lives = std::move(_destroyQueueLife);
        _destroyQueue.clear();
        _destroyQueueLife.clear();
        for (size_t i = 0; i < queue.size(); ++i)
            if (lives[i]->alive) DestroyNow(queue[i]);
    }
    if (_scenePending) {
        _scenePending = false;
        try {
            LoadSceneNow(_pendingScene);
        } catch (const ContentError& error) {
            Log::Error(error.what());
        }
    }
}

void World::RunGuiPass() { RunPhase(Phase::Gui); }

void World::SetFocus(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    RunPhase(Phase::Focus);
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

void World::ForEachSystem(const std::function<void(WorldSystem&)>& call) {
    // By row: a module made during the hook runs in it when its row is still to come.
    for (ModuleRow& row : _modules)
        if (row.module) call(*row.module);
}

}  // namespace Engine
