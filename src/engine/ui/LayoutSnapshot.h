#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class Component;
class HorizontalLayoutGroup;
class RectTransform;
class SceneObject;
struct TypeInfo;

// What a canvas's layout read, taken right after it ran: the tree below the
// canvas (objects, their components, activity), every rect transform's
// values and its object's local position, the layout groups' settings and
// the canvas's own rectangle. While the tree still matches it, laying out
// again would write the same values, so the canvas skips it. Matching walks
// the tree once with the pointers taken here, without searching components
// by type.
class LayoutSnapshot {
public:
    void Take(const SceneObject& root, const Rect& rect);
    bool Matches(const SceneObject& root, const Rect& rect) const;
    void Clear() { _taken = false; }

private:
    struct RectValues {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec3 localPosition;
        bool operator==(const RectValues&) const = default;
    };
    struct GroupValues {
        bool active;
        float spacing;
        glm::vec4 padding;
        TextAnchor childAlignment;
        bool fitWidth;
        bool operator==(const GroupValues&) const = default;
    };
    struct Node {
        const SceneObject* object;
        int childCount;
        bool active;
        size_t firstComponent;  // into _components, one entry per component of the object
        const RectTransform* rect;
        const HorizontalLayoutGroup* group;
        RectValues rectValues;
        GroupValues groupValues;
    };
    struct ComponentEntry {
        const Component* component;
        const TypeInfo* type;
    };
    static RectValues ValuesOf(const RectTransform& rect);
    static GroupValues ValuesOf(const HorizontalLayoutGroup& group);
    void TakeFrom(const SceneObject& object);
    bool MatchFrom(const SceneObject& object, size_t& next) const;

    bool _taken = false;
    Rect _rect;
    std::vector<Node> _nodes;
    std::vector<ComponentEntry> _components;
};

}  // namespace Engine
