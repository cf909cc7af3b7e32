/*
 * Records an object tree as a flat list and later tells whether the tree still reads the same.
 * Take and Matches both visit a parent before its children, in child order, so the n-th object
 * visited is checked against the n-th node, and the first difference ends the walk. Component
 * entries of all nodes share one list, into which each node keeps the index of its first entry.
 */
#include "engine/ui/LayoutSnapshot.h"

#include "engine/core/Component.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

LayoutSnapshot::RectValues LayoutSnapshot::ValuesOf(const RectTransform& rect) {
    return {rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.anchoredPosition(), rect.sizeDelta(),
            rect.transform().localPosition()};
}

// The active state is part of the values, so switching a group on or off counts as a change.
LayoutSnapshot::GroupValues LayoutSnapshot::ValuesOf(const HorizontalLayoutGroup& group) {
    return {group.isActiveAndEnabled(), group.spacing(), group.padding(), group.childAlignment(), group.fitWidth()};
}

void LayoutSnapshot::Take(const SceneObject& root, const Rect& rect) {
    _nodes.clear();
    _components.clear();
    _rect = rect;
    TakeFrom(root);
    // The canvas places its own rect transform; what the children see of it is `rect`.
    _nodes.front().rect = nullptr;
    _taken = true;
}

void LayoutSnapshot::TakeFrom(const SceneObject& object) {
    // The node must be built before the loop below: firstComponent is the list's size before this
    // object's own entries are added.
    Node node{&object, object.childCount(), object.activeSelf(), _components.size(), object.GetComponent<RectTransform>(),
              object.GetComponent<HorizontalLayoutGroup>(), {}, {}};
    for (const auto& component : object.components()) _components.push_back({component.get(), &component->type()});
    if (node.rect) node.rectValues = ValuesOf(*node.rect);
    if (node.group) node.groupValues = ValuesOf(*node.group);
    _nodes.push_back(node);
    for (int i = 0; i < object.childCount(); ++i) TakeFrom(*object.child(i));
}

bool LayoutSnapshot::Matches(const SceneObject& root, const Rect& rect) const {
    if (!_taken || !(rect == _rect)) return false;
    size_t next = 0;
    return MatchFrom(root, next) && next == _nodes.size();
}

// `next` is shared by the whole recursion; after a match it has moved past the object's subtree,
// to the node of its next sibling.
bool LayoutSnapshot::MatchFrom(const SceneObject& object, size_t& next) const {
    if (next >= _nodes.size()) return false;
    const Node& node = _nodes[next++];
    if (node.object != &object || node.childCount != object.childCount() || node.active != object.activeSelf())
        return false;
    // The same components (and types) as taken: the pointers below are still theirs.
    const auto& components = object.components();
    // A node's entries end where the following node's begin: with first entries at 0, 3 and 5, the
    // second object had 2 components. The last node's run to the end of the list.
    const size_t end = next < _nodes.size() ? _nodes[next].firstComponent : _components.size();
    if (end - node.firstComponent != components.size()) return false;
    for (size_t i = 0; i < components.size(); ++i) {
        const ComponentEntry& entry = _components[node.firstComponent + i];
        if (entry.component != components[i].get() || entry.type != &components[i]->type()) return false;
    }
    // The root's node has no rect, so its own placement is not compared here; Matches compares the
    // canvas rectangle instead.
    if (node.rect) {
        const RectTransform& rect = *node.rect;
        const RectValues& was = node.rectValues;
        if (rect.anchoredPosition() != was.anchoredPosition || rect.sizeDelta() != was.sizeDelta ||
            rect.anchorMin() != was.anchorMin || rect.anchorMax() != was.anchorMax || rect.pivot() != was.pivot ||
            object.transform().localPosition() != was.localPosition)
            return false;
    }
    if (node.group && !(ValuesOf(*node.group) == node.groupValues)) return false;
    for (int i = 0; i < object.childCount(); ++i)
        if (!MatchFrom(*object.child(i), next)) return false;
    return true;
}

}  // namespace Engine
