#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Image;

// How a material is shaded: lit by the scene's sun and hemisphere ambient,
// unlit (its colour and texture as they are), or as the sky behind
// everything (a vertical gradient from the horizon colour up to the main
// colour).
enum class Shading { Lit, Unlit, Sky };

// How a blended material mixes with what lies behind: over it by alpha, or
// added to it (glows, flames, sparks: no sorting needed).
enum class BlendMode { Alpha, Additive };

// A drawing asset shared by every renderer that uses it: changing it changes
// every user. Renderers make their own copy on request (Renderer::material).
// Authored: `_color` (tint, times the texture and any vertex colours),
// `_texture` (a PNG path under content/), `_shading` (0 lit, 1 unlit, 2 sky),
// `_horizonColor` (sky), `_transparent` (blended, drawn after opaque things,
// no depth writes), `_blend` (0 alpha, 1 additive).
// The lit look: `_wrap` (0 plain diffuse .. 1 light wraps round to the back,
// soft for characters), `_rimColor` (a light along silhouettes; black for
// none), `_rimPower` (higher: thinner rim), `_emissive` (added, unlit).
// Texture placement: `_textureScale` repeats; `_worldUv` takes texture
// coordinates from the world's x and z (floors of any size tile evenly).
class Material : public Asset {
public:
    const glm::vec4& color() const { return _color; }
    void color(const glm::vec4& value) { _color = value; }
    const std::string& texture() const { return _texture; }
    void texture(std::string path) { _texture = std::move(path); }
    Shading shading() const { return _shading; }
    void shading(Shading value) { _shading = value; }
    const glm::vec4& horizonColor() const { return _horizonColor; }
    void horizonColor(const glm::vec4& value) { _horizonColor = value; }
    bool transparent() const { return _transparent; }
    void transparent(bool value) { _transparent = value; }
    BlendMode blend() const { return _blend; }
    void blend(BlendMode value) { _blend = value; }
    float wrap() const { return _wrap; }
    void wrap(float value) { _wrap = value; }
    const glm::vec4& rimColor() const { return _rimColor; }
    void rimColor(const glm::vec4& value) { _rimColor = value; }
    float rimPower() const { return _rimPower; }
    void rimPower(float value) { _rimPower = value; }
    const glm::vec4& emissive() const { return _emissive; }
    void emissive(const glm::vec4& value) { _emissive = value; }
    const glm::vec2& textureScale() const { return _textureScale; }
    void textureScale(const glm::vec2& value) { _textureScale = value; }
    bool worldUv() const { return _worldUv; }
    void worldUv(bool value) { _worldUv = value; }

    // The texture's pixels, or null when there is none or it cannot be read.
    const Image* image() const;
    // A copy named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;
    void Fields(FieldVisitor& v) override;

private:
    glm::vec4 _color{1};
    std::string _texture;
    Shading _shading = Shading::Lit;
    glm::vec4 _horizonColor{1};
    bool _transparent = false;
    BlendMode _blend = BlendMode::Alpha;
    float _wrap = 0;
    glm::vec4 _rimColor{0, 0, 0, 1};
    float _rimPower = 3;
    glm::vec4 _emissive{0, 0, 0, 1};
    glm::vec2 _textureScale{1};
    bool _worldUv = false;
};

}  // namespace Engine
