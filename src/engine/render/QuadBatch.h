#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"

namespace Engine {

class Image;

struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Textured, tinted triangles in the order they are added (painter's order),
// drawn with one call per run of the same texture and blend mode. Used for
// sprites, interface widgets, text and particles.
class QuadBatch {
public:
    struct Run {
        const Image* texture;  // never null: untextured quads use Image::White()
        size_t first;          // first vertex
        size_t count;          // vertices, three per triangle
        BlendMode blend;
    };

    // Corners in order: bottom left, top left, top right, bottom right;
    // uvRect is u0, v0, u1, v1; a null texture draws the colour alone.
    void Add(const Image* texture, const std::array<glm::vec3, 4>& corners, const glm::vec4& uvRect,
             const glm::vec4& color, BlendMode blend = BlendMode::Alpha);
    // An axis-aligned rectangle at z = 0 (screen pixels, or a plane's own space).
    void AddRect(const Image* texture, const glm::vec2& min, const glm::vec2& max, const glm::vec4& uvRect,
                 const glm::vec4& color);
    // Any triangles (three vertices each), e.g. a radially filled image.
    void AddTriangles(const Image* texture, const std::vector<QuadVertex>& vertices);

    const std::vector<QuadVertex>& vertices() const { return _vertices; }
    const std::vector<Run>& runs() const { return _runs; }
    bool empty() const { return _vertices.empty(); }
    void Clear();

private:
    void Extend(const Image* texture, size_t count, BlendMode blend);

    std::vector<QuadVertex> _vertices;
    std::vector<Run> _runs;
};

}  // namespace Engine
