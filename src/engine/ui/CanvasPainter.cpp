/*
 * Transforms a widget's local geometry into the batch's space and adds it as triangles for an
 * image or as glyph quads for a text.
 */
#include "engine/ui/CanvasPainter.h"

#include "engine/render/QuadBatch.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Text.h"

namespace Engine {

void CanvasPainter::Paint(const CanvasItem& item, const glm::mat4& toTarget, QuadBatch& batch) {
    // Transparent widgets only catch the pointer.
    if (item.color.a <= 0) return;
    const glm::mat4 toBatch = toTarget * item.localToWorld;
    auto at = [&](glm::vec2 local) { return glm::vec3(toBatch * glm::vec4(local, 0, 1)); };
    if (auto* image = dynamic_cast<const ImageWidget*>(item.graphic)) {
        const Sprite* sprite = image->sprite();
        // The fill geometry's uv runs 0..1 over the whole rectangle, so it is remapped into the
        // sprite's part of its image: with u from 0.5 to 1, a vertex at 0.5 samples 0.75.
        const glm::vec4 uv = sprite ? sprite->uvRect() : glm::vec4(0, 0, 1, 1);
        std::vector<QuadVertex> vertices;
        for (const FillVertex& v : image->Geometry())
            vertices.push_back({at(v.position), glm::mix(glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.w), v.uv), item.color});
        batch.AddTriangles(sprite ? sprite->image() : nullptr, vertices);
    } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
        const Font* font = text->font();
        // The font is dereferenced only inside the loop, so an empty layout never touches it.
        for (const Font::Glyph& glyph : text->Layout())
            batch.Add(&font->image(),
                      {at(glyph.min), at({glyph.min.x, glyph.max.y}), at(glyph.max), at({glyph.max.x, glyph.min.y})},
                      glyph.uv, item.color);
    }
}

}  // namespace Engine
