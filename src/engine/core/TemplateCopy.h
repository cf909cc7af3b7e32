#pragma once
#include <memory>

namespace Engine {

class Component;
class SceneObject;
class World;

// Copies of scene object trees (templates and live objects) through each
// component's field list: references into the copied tree are remapped to
// the copy, all others are kept.
class TemplateCopy {
public:
    // A detached copy of the tree: names, tags, layers, active flags, local
    // transforms, components with their fields, children.
    static std::unique_ptr<SceneObject> Clone(World& world, const SceneObject& original);
    // The component of `copy` that stands where `original` stands on its object.
    static Component* Corresponding(const Component& original, SceneObject& copy);
};

}  // namespace Engine
