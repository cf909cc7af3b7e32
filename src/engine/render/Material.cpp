#include "engine/render/Material.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Image.h"

namespace Engine {

const Image* Material::image() const { return _texture.empty() ? nullptr : Image::Get(_texture); }

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    copy->name(name() + " (Instance)");
    copy->_color = _color;
    copy->_texture = _texture;
    copy->_shading = _shading;
    copy->_horizonColor = _horizonColor;
    copy->_transparent = _transparent;
    return copy;
}

void Material::Fields(FieldVisitor& v) {
    v("_color", _color);
    v("_texture", _texture);
    v("_shading", _shading);
    v("_horizonColor", _horizonColor);
    v("_transparent", _transparent);
}

}  // namespace Engine
