/*
 * Clones a scene object tree in two passes that share one map from original to copy.
 * CloneStructure first builds every object, transform and component and records them in the map;
 * only then does Clone copy the component fields. By that time a reference to any copied part of
 * the tree can be redirected, even one that comes later in the hierarchy.
 */
#include "engine/core/TemplateCopy.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
using CopyMap = std::unordered_map<const Object*, Object*>;

void CopyField(FieldRef dst, FieldRef src, const CopyMap& map);

// Fields are paired by position, not by name, so both lists must come from the same type; the
// shorter one sets the limit.
void CopyFieldList(FieldList& dst, FieldList& src, const CopyMap& map) {
    size_t n = std::min(dst.fields.size(), src.fields.size());
    for (size_t i = 0; i < n; ++i) CopyField(dst.fields[i].second, src.fields[i].second, map);
}

void CopyField(FieldRef dst, FieldRef src, const CopyMap& map) {
    const FieldType& type = *src.type;
    switch (type.kind) {
        case FieldKind::Ref: {
            Object* target = type.getRef(src.pointer);
            // A null reference or one that points outside the tree is not in the map and is
            // written unchanged. A reference from one copied child to another becomes a reference
            // between their copies.
            auto mapped = map.find(target);
            type.setRef(dst.pointer, mapped != map.end() ? mapped->second : target);
            return;
        }
        case FieldKind::Array: {
            // An array with an assign function is copied whole, without consulting the map; the
            // others go element by element, so references inside them are remapped.
            if (type.assign) {
                type.assign(dst.pointer, src.pointer);
                return;
            }
            size_t n = type.size(src.pointer);
            type.resize(dst.pointer, n);
            for (size_t i = 0; i < n; ++i) CopyField(type.element(dst.pointer, i), type.element(src.pointer, i), map);
            return;
        }
        case FieldKind::Record: {
            FieldList a, b;
            type.visit(dst.pointer, a);
            type.visit(src.pointer, b);
            CopyFieldList(a, b, map);
            return;
        }
        case FieldKind::Poly: {
            const TypeInfo* held = type.heldType(src.pointer);
            // The destination first gets its own object of the held class, so both visits list the
            // same fields. When the source holds nothing or creation fails, the destination is
            // emptied.
            if (!held || !type.create(dst.pointer, held)) {
                type.reset(dst.pointer);
                return;
            }
            FieldList a, b;
            type.visit(dst.pointer, a);
            type.visit(src.pointer, b);
            CopyFieldList(a, b, map);
            return;
        }
        default:
            // A field kind without an assign function keeps whatever value the new component was
            // made with.
            if (type.assign) type.assign(dst.pointer, src.pointer);
            return;
    }
}

// Builds the copy of one object, then recurses into its children. No fields are copied here; pairs
// collects each original component with its copy for the second pass.
std::unique_ptr<SceneObject> CloneStructure(World& world, const SceneObject& src, CopyMap& map,
                                            std::vector<std::pair<Component*, Component*>>& pairs) {
    auto copy = world.CreateDetached(src.name());
    copy->tag(src.tag());
    copy->layer(src.layer());
    // The copy must not be live here: SetActive then only stores the flag, and AddChild accepts
    // children.
    copy->SetActive(src.activeSelf());
    const Transform& from = src.transform();
    Transform& to = copy->transform();
    to.localPosition(from.localPosition());
    to.localRotation(from.localRotation());
    to.localScale(from.localScale());
    map[&src] = copy.get();
    // Transforms get their own entry, since fields may refer to a transform as well as to its
    // object.
    map[&from] = &to;
    for (const auto& component : src.components()) {
        const TypeInfo& type = component->type();
        Component* made = copy->AddComponent(type);
        if (!made) {
            Log::Error("cannot copy component " + type.name + " of " + src.name());
            continue;
        }
        made->enabled(component->enabled());
        map[component.get()] = made;
        pairs.emplace_back(component.get(), made);
    }
    for (int i = 0; i < src.childCount(); ++i) copy->AddChild(CloneStructure(world, *src.child(i), map, pairs));
    return copy;
}
}  // namespace

std::unique_ptr<SceneObject> TemplateCopy::Clone(World& world, const SceneObject& original) {
    CopyMap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    auto copy = CloneStructure(world, original, map, pairs);
    for (auto& [src, dst] : pairs) {
        FieldList a, b;
        dst->Fields(a);
        src->Fields(b);
        CopyFieldList(a, b, map);
    }
    return copy;
}

// Matches by index alone: the component at index 2 answers with index 2 of the copy, so both
// objects must list their components in the same order. Children are not searched, and the result
// is null when the copy has fewer components.
Component* TemplateCopy::Corresponding(const Component& original, SceneObject& copy) {
    const auto& components = original.sceneObject().components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &original)
            return i < copy.components().size() ? copy.components()[i].get() : nullptr;
    return nullptr;
}

}  // namespace Engine
