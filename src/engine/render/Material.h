#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Image;

// How a material is shaded: lit by the scene's light and ambient, unlit (its
// colour and texture as they are), or as the sky behind everything (a
// vertical gradient from the horizon colour up to the main colour).
enum class Shading { Lit, Unlit, Sky };

// A drawing asset shared by every renderer that uses it: changing it changes
// every user. Renderers make their own copy on request (Renderer::material).
// Authored: `_color`, `_texture` (a PNG path under content/), `_shading`
// (0 lit, 1 unlit, 2 sky), `_horizonColor` (sky), `_transparent` (blended,
// drawn after opaque things, no depth writes).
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
};

}  // namespace Engine
