#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CoreKey.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

class Component;
class World;

// An object of a scene: a name, a tag, a layer, an active flag, one
// transform, its components and its children (which it owns).
// A scene object is live when it belongs to the running scene; objects of
// templates and objects under construction are not, and their components
// are never called.
class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return _world; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& tag() const { return _tag; }
    void tag(std::string value) { _tag = std::move(value); }
    bool CompareTag(const std::string& value) const { return _tag == value; }
    int layer() const { return _layer; }
    void layer(int value) { _layer = value; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    // Runs creation and enable (or disable) calls of the components whose
    // state changes, ordered by execution-order class.
    void SetActive(bool active);
    bool live() const { return _live; }
    bool destroyQueued() const { return _destroyQueued; }

    SceneObject* parent() const { return _parent; }
    int childCount() const { return static_cast<int>(_children.size()); }
    SceneObject* child(int index) const;
    int siblingIndex() const;
    void siblingIndex(int index);
    SceneObject* Find(const std::string& path) const;
    // Appends a child to an object that is not live (building detached trees);
    // live trees are changed with World::Attach and Transform::SetParent.
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    // Visits this object and its descendants in hierarchy order.
    void ForEach(const std::function<void(SceneObject&)>& visit, bool includeInactive = true);

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    Component* AddComponent(const TypeInfo& type);
    // Adds an already constructed component (for types made in code).
    Component* AddComponent(std::unique_ptr<Component> component, const TypeInfo& type);

    // The first component that is (or implements) T on this object.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* found = Cast<T>(component.get())) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (auto* match = Cast<T>(component.get())) found.push_back(match);
        return found;
    }
    // This object first, then its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* at = this; at; at = at->_parent)
            if (T* found = at->GetComponent<T>()) return found;
        return nullptr;
    }
    // This object and its descendants in hierarchy order; inactive objects
    // (and their subtrees) are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && _live && !activeInHierarchy()) return nullptr;
        return FindInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        if (!includeInactive && _live && !activeInHierarchy()) return found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // --- structure: changed by the runtime only ---------------------------
    // Takes `child` as the last child (its parent changes; nothing wakes).
    void AdoptChild(std::unique_ptr<SceneObject> child, CoreKey);
    // Gives up `child`, which then has no parent; none when it is not a child.
    std::unique_ptr<SceneObject> ReleaseChild(SceneObject& child, CoreKey);
    void MarkLive(bool live, CoreKey) { _live = live; }
    // False when its destruction is queued already.
    bool QueueDestroy(CoreKey);
    bool keptOnLoad() const { return _survivesLoads; }
    void KeepOnLoad(CoreKey) { _survivesLoads = true; }
    void RemoveComponent(const Component& component, CoreKey);

private:

    template <class T>
    static T* Cast(Component* component);
    template <class T>
    T* FindInChildren(bool includeInactive) const {
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : _children) {
            if (!includeInactive && !child->_activeSelf) continue;
            if (T* found = child->FindInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        for (const auto& component : _components)
            if (auto* match = Cast<T>(component.get())) found.push_back(match);
        for (const auto& child : _children)
            if (includeInactive || child->_activeSelf) child->CollectInChildren(found, includeInactive);
    }

    World& _world;
    Transform _transform;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _live = false;
    bool _destroyQueued = false;
    bool _survivesLoads = false;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace Engine

#include "engine/core/Component.h"

namespace Engine {
template <class T>
T* SceneObject::Cast(Component* component) {
    if (!component || component->destroyQueued()) return nullptr;
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        // The exact class is the common case and needs no cross-cast.
        if constexpr (std::is_base_of_v<Component, T>)
            if (&component->type() == &TypeOf<T>()) return static_cast<T*>(component);
        return dynamic_cast<T*>(component);
    }
}
}  // namespace Engine
