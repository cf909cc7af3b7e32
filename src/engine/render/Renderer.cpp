/*
 * Switches a renderer between a shared material and its own copy. Once the copy is made
 * `_material` refers to it, so sharedMaterial() returns it too.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void Renderer::sharedMaterial(Material* material) {
    _material = material;
    // Setting the renderer's own copy again must not destroy it, since `_material` now refers to
    // it.
    if (_instance && _instance.get() != material) _instance.reset();
}

Material* Renderer::material() {
    Material* shared = _material.get();
    if (!_instance || shared != _instance.get()) {
        _instance = shared ? shared->Clone() : std::make_unique<Material>();
        _material = _instance.get();
    }
    return _instance.get();
}

void Renderer::Fields(FieldVisitor& v) { v("_material", _material); }

}  // namespace Engine
