/*
 * Holds the tree of scene objects: each object owns its children and components, and points back
 * to its parent without owning it. Structure changes go through AdoptChild and ReleaseChild, which
 * keep the parent pointer and the transform's version in step with the child list. The live flag
 * decides how far a change reaches: on a live object, activation and new components are passed on
 * to the World, while on a detached one only the data changes.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

SceneObject::SceneObject(World& world, std::string name)
    : Object(std::move(name)), _world(world), _transform(*this) {}

SceneObject::~SceneObject() {
    // Children go before this object's own components; left to member destruction, the components
    // would go first.
    _children.clear();
    _components.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* at = this; at; at = at->_parent)
        if (!at->_activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Set before the refresh, so that activeInHierarchy already gives the new answer while the
    // World works.
    _activeSelf = active;
    if (_live) _world.RefreshState(*this, CoreKey{});
}

SceneObject* SceneObject::child(int index) const {
    return index >= 0 && index < childCount() ? _children[index].get() : nullptr;
}

int SceneObject::siblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _world.roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the final position, counted with the object itself taken out. Moving A to 2 in A B
// C D leaves B C D, then gives B C A D. For a child, values out of range are clamped to the first
// or last place.
void SceneObject::siblingIndex(int index) {
    if (!_parent) {
        if (!_live) return;
        auto self = _world.ReleaseRoot(*this, CoreKey{});
        _world.AdoptRoot(std::move(self), CoreKey{}, index);
        return;
    }
    auto& siblings = _parent->_children;
    int from = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
}

// Follows one name per level: "Body/Head" looks for "Body" among the children, then for "Head"
// under it. Among siblings of the same name only the first is followed, with no going back if the
// rest of the path fails there.
SceneObject* SceneObject::Find(const std::string& path) const {
    const SceneObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (const auto& child : at->_children)
            if (child->name() == part) {
                next = child.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(at);
}

// On refusal the passed child is destroyed with the parameter, since ownership was already handed
// over.
SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    if (!child || _live) return nullptr;
    AdoptChild(std::move(child), CoreKey{});
    return _children.back().get();
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, CoreKey) {
    child->_parent = this;
    // A new parent changes the world placement though no local value did, so cached world values
    // must be made stale.
    child->_transform.Touch();
    _children.push_back(std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::ReleaseChild(SceneObject& child, CoreKey) {
    for (auto it = _children.begin(); it != _children.end(); ++it)
        if (it->get() == &child) {
            auto released = std::move(*it);
            _children.erase(it);
            released->_parent = nullptr;
            released->_transform.Touch();
            return released;
        }
    return nullptr;
}

bool SceneObject::QueueDestroy(CoreKey) {
    if (_destroyQueued) return false;
    _destroyQueued = true;
    return true;
}

// Erasing destroys the component, so the caller's reference is dead afterwards.
void SceneObject::RemoveComponent(const Component& component, CoreKey) {
    for (auto it = _components.begin(); it != _components.end(); ++it)
        if (it->get() == &component) {
            _components.erase(it);
            return;
        }
}

void SceneObject::ForEach(const std::function<void(SceneObject&)>& visit, bool includeInactive) {
    if (!includeInactive && !_activeSelf) return;
    visit(*this);
    // Indexed, with the size read anew each time, so visit may append children; they are visited
    // too.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->ForEach(visit, includeInactive);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.createObject || type.kind != TypeInfo::Kind::Component) return nullptr;
    std::unique_ptr<Component> component(static_cast<Component*>(type.createObject()));
    return AddComponent(std::move(component), type);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    // The owner and type are bound before the component is listed or woken, so its first calls can
    // already use them.
    component->BindOwner(*this, type, CoreKey{});
    Component* added = component.get();
    _components.push_back(std::move(component));
    if (_live && activeInHierarchy()) _world.Wake({added}, CoreKey{});
    return added;
}

}  // namespace Engine
