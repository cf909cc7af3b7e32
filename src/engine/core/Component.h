#pragma once
#include <functional>
#include <string>

#include "engine/core/CoreKey.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

class SceneObject;
class Transform;
class World;

// A script instance on a scene object. The engine calls its life-cycle
// operations at fixed moments (see ARCHITECTURE.md, "Life cycle and the frame"):
//   Awake      creation: once, when its scene object is first active in a live scene
//   OnEnable   each time it becomes enabled and active
//   Start      once, in the frame step after it was first enabled, before its first Update
//   Update     every frame; LateUpdate after every Update of the frame
//   FixedUpdate every fixed step (0.02 s of game time), before the physics step
//   OnDisable  when it stops being enabled and active (also before destruction)
//   OnDestroy  when it is destroyed, after OnDisable (only if it was awoken)
//   OnApplicationFocus when the platform reports a focus change
//   OnGUI      in the immediate-mode GUI pass (windowed runs only)
// A class sets its execution-order class with `static constexpr int ExecutionOrder`.
// Only the overridden per-frame calls are dispatched.
class Component : public Object {
public:
    static constexpr int ExecutionOrder = 0;

    Component() = default;

    SceneObject& sceneObject() const { return *_owner; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo& type() const { return *_type; }
    const std::string& name() const override;
    void name(std::string value) override;

    bool enabled() const { return _enabled; }
    void enabled(bool value);
    // Enabled, on an object that is active in a live scene.
    bool isActiveAndEnabled() const { return _enabledState; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnGUI() {}

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines end when this component is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls one of this component's operations after `seconds` of game time;
    // dropped when the component is destroyed.
    template <class T>
    void Invoke(void (T::*operation)(), float seconds) {
        T* self = static_cast<T*>(this);
        Delay([self, operation] { (self->*operation)(); }, seconds);
    }
    void Delay(std::function<void()> call, float seconds);
    void CancelInvoke();

    // --- life-cycle state: read by anyone, changed by the runtime only -------
    bool awoken() const { return _awoken; }
    bool started() const { return _started; }
    bool destroyQueued() const { return _destroyQueued; }
    void BindOwner(SceneObject& owner, const TypeInfo& type, CoreKey);
    // Each marks its state, then makes its call; a call that throws is reported.
    void RunAwake(CoreKey);
    void RunEnable(CoreKey);
    void RunDisable(CoreKey);
    void RunStart(CoreKey);
    // OnDestroy once, and only for a component that was awoken.
    void RunDestroy(CoreKey);
    // False when its destruction is queued already.
    bool QueueDestroy(CoreKey);
    // Where the phase dispatch keeps this component (-1: not listed).
    int& phaseSlot(Phase phase, CoreKey) { return _slots[static_cast<int>(phase)]; }

private:
    SceneObject* _owner = nullptr;
    const TypeInfo* _type = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false;  // OnEnable ran and OnDisable did not yet
    bool _started = false;
    bool _destroyQueued = false;
    bool _destroyedCalled = false;
    int _slots[PhaseCount] = {-1, -1, -1, -1, -1};
};

// An authored data object (a configuration asset), read from a file under
// content/; its object name is its file name.
class Asset : public Object {
public:
    const std::string& path() const { return _path; }
    void path(std::string value) { _path = std::move(value); }

private:
    std::string _path;
};

namespace Detail {
// A life-cycle call that throws is reported in the log (component type,
// object, call) and the frame goes on with the next component.
void ReportFailure(const Component& component, const char* call) noexcept;

// Makes one life-cycle call of `component`; a throw is reported, not passed on.
template <class Call>
void Guarded(const Component& component, const char* name, Call call) {
    try {
        call();
    } catch (...) {
        ReportFailure(component, name);
    }
}

template <class T, class Member>
constexpr bool Declares(Member) {
    return !std::is_same_v<Member, void (Component::*)()>;
}

// One per-frame call over a run of components of type T (null entries
// skipped), called through T so that the call can be inlined.
template <class T, Phase P>
void CallEach(Component* const* members, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (Component* c = members[i]) {
            try {
                if constexpr (P == Phase::Update) static_cast<T*>(c)->Update();
                else if constexpr (P == Phase::LateUpdate) static_cast<T*>(c)->LateUpdate();
                else static_cast<T*>(c)->FixedUpdate();
            } catch (...) {
                ReportFailure(*c, P == Phase::Update       ? "Update"
                                  : P == Phase::LateUpdate ? "LateUpdate"
                                                           : "FixedUpdate");
            }
        }
}

template <class T>
TypeInfo MakeTypeInfo() {
    TypeInfo info;
    info.name = DemangledName(typeid(T));
    info.sequence = NextTypeSequence();
    info.executionOrder = ExecutionOrderOf<T>();
    constexpr bool concrete = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
    if constexpr (std::is_base_of_v<Component, T>) {
        info.kind = TypeInfo::Kind::Component;
        if constexpr (concrete) info.createObject = [] () -> Object* { return new T(); };
        info.overrides[int(Phase::Update)] = Declares<T>(&T::Update);
        info.overrides[int(Phase::LateUpdate)] = Declares<T>(&T::LateUpdate);
        info.overrides[int(Phase::FixedUpdate)] = Declares<T>(&T::FixedUpdate);
        info.overrides[int(Phase::Focus)] =
            !std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>;
        info.overrides[int(Phase::Gui)] = Declares<T>(&T::OnGUI);
        info.call[0] = &CallEach<T, Phase::Update>;
        info.call[1] = &CallEach<T, Phase::LateUpdate>;
        info.call[2] = &CallEach<T, Phase::FixedUpdate>;
    } else if constexpr (std::is_base_of_v<Object, T>) {
        info.kind = TypeInfo::Kind::Asset;
        if constexpr (concrete) info.createObject = [] () -> Object* { return new T(); };
    } else {
        static_assert(std::is_base_of_v<Serializable, T>, "register components, assets or Serializables");
        info.kind = TypeInfo::Kind::Plain;
        if constexpr (concrete) info.createPlain = [] () -> Serializable* { return new T(); };
    }
    return info;
}
}  // namespace Detail

}  // namespace Engine

#include "engine/core/SceneObject.h"

namespace Engine {
template <class T>
T* CastObject(Object* object) {
    if (!object) return nullptr;
    if (T* direct = dynamic_cast<T*>(object)) return direct;
    SceneObject* owner = dynamic_cast<SceneObject*>(object);
    if (!owner) {
        if (auto* component = dynamic_cast<Component*>(object)) owner = &component->sceneObject();
        else if (auto* transform = dynamic_cast<Transform*>(object)) owner = &transform->sceneObject();
    }
    if (!owner) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) return owner;
    else if constexpr (std::is_same_v<T, Transform>) return &owner->transform();
    else return owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponent() const { return _owner->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInParent() const { return _owner->GetComponentInParent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
}  // namespace Engine
