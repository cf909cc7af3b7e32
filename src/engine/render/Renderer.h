#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Engine {

// Base of everything drawn with a material. The shared material is the asset
// itself: changing it changes every renderer that uses it. material() makes
// this renderer's own copy on first request and keeps using it, so changes
// through it touch this renderer only.
class Renderer : public Component {
public:
    Material* sharedMaterial() const { return _material.get(); }
    void sharedMaterial(Material* material);
    // This renderer's own copy (made from the shared material, or a default
    // material when there is none).
    Material* material();
    void material(Material* material) { sharedMaterial(material); }

    void Fields(FieldVisitor& v) override;

private:
    Ref<Material> _material;
    std::unique_ptr<Material> _instance;
};

}  // namespace Engine
