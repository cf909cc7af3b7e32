#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace Engine {

// A TrueType font baked once into an image of glyphs (Latin-1), laid out at
// any pixel size by scaling. Positions are pixels with y up: the first line's
// baseline is at y = 0 and later lines go down by lineHeight.
class Font {
public:
    struct Glyph {
        glm::vec2 min, max;  // placed quad
        glm::vec4 uv;        // u0, v0, u1, v1 in image()
    };

    // Null with a log line when the file cannot be read as a font.
    static std::unique_ptr<Font> Load(const std::string& path, float bakeSize = 48);
    // DejaVu Sans from its Debian path, loaded once.
    static const Font* Default();
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    const Image& image() const { return *_image; }
    float ascent(float size) const { return _ascent * size / _bakeSize; }
    float descent(float size) const { return _descent * size / _bakeSize; }  // below the baseline, negative
    float lineHeight(float size) const { return _lineHeight * size / _bakeSize; }
    // Advance width of one line (no line breaks).
    float LineWidth(const std::string& utf8, float size) const;
    // Width of the widest line, and the height of all lines.
    glm::vec2 Measure(const std::string& utf8, float size) const;
    // Quads of the visible glyphs; "\n" starts a new line.
    std::vector<Glyph> Layout(const std::string& utf8, float size) const;
    // The text split at line breaks.
    static std::vector<std::string> Lines(const std::string& utf8);

private:
    struct Baked {
        glm::vec2 offset, size;  // from the pen at the baseline, y up, bake pixels
        glm::vec4 uv;
        float advance;
    };
    static constexpr int FirstChar = 32;
    static constexpr int CharCount = 224;  // through U+00FF

    const Baked& Find(unsigned codepoint) const;

    std::unique_ptr<Image> _image;
    std::vector<Baked> _glyphs;
    float _bakeSize = 48;
    float _ascent = 0, _descent = 0, _lineHeight = 0;
};

}  // namespace Engine
