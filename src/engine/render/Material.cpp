/*
 * Finds a material's image, copies its settings and lists them for a field visitor. The texture is
 * held as a path and looked up through the image cache at each call, so clones with the same path
 * share one image.
 */
#include "engine/render/Material.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Image.h"

namespace Engine {

const Image* Material::image() const { return _texture.empty() ? nullptr : Image::Get(_texture); }

// Members are copied one by one: a new one reaches clones only if it is added here, and visitors
// only if it is added to Fields.
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    copy->name(name() + " (Instance)");
    copy->_color = _color;
    copy->_texture = _texture;
    copy->_shading = _shading;
    copy->_horizonColor = _horizonColor;
    copy->_transparent = _transparent;
    copy->_blend = _blend;
    copy->_wrap = _wrap;
    copy->_rimColor = _rimColor;
    copy->_rimPower = _rimPower;
    copy->_emissive = _emissive;
    copy->_textureScale = _textureScale;
    copy->_worldUv = _worldUv;
    return copy;
}

void Material::Fields(FieldVisitor& v) {
    v("_color", _color);
    v("_texture", _texture);
    v("_shading", _shading);
    v("_horizonColor", _horizonColor);
    v("_transparent", _transparent);
    v("_blend", _blend);
    v("_wrap", _wrap);
    v("_rimColor", _rimColor);
    v("_rimPower", _rimPower);
    v("_emissive", _emissive);
    v("_textureScale", _textureScale);
    v("_worldUv", _worldUv);
}

}  // namespace Engine
