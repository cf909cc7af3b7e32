#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

struct stbtt_fontinfo;

namespace Engine {

// One glyph placed by a text layout.
struct PlacedGlyph {
    uint32_t codepoint;
    Rect box;  // the glyph's outline bounds, in the layout's space
};

// A glyph's coverage bitmap (8 bits, rows top first) and where it sits:
// `offset` is the top-left pixel relative to the pen on the baseline, y down.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    std::vector<uint8_t> pixels;
};

// A TrueType font: glyph metrics, text layout and glyph bitmaps. Sizes are
// em sizes in the caller's units (canvas units for text labels). Text is
// UTF-8; lines break at '\n' only.
class Font {
public:
    explicit Font(std::vector<uint8_t> data);  // throws std::runtime_error if it is no font
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A font file; throws std::runtime_error naming the path when it cannot be read.
    static std::unique_ptr<Font> Load(const std::string& path);
    // DejaVu Sans from its Debian path, loaded once.
    static const Font& Default();
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    float Ascent(float size) const;   // above the baseline
    float Descent(float size) const;  // below the baseline, negative
    float LineHeight(float size) const;
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;
    // The width of the widest line.
    float MeasureWidth(std::string_view text, float size) const;
    // The text placed in `rect` by `alignment`; glyphs without outlines
    // (spaces) take room but are not listed.
    std::vector<PlacedGlyph> Layout(std::string_view text, float size, const Rect& rect, TextAnchor alignment) const;
    // A glyph rasterised at an em size in pixels.
    GlyphBitmap Rasterize(uint32_t codepoint, float pixelSize) const;

private:
    float Scale(float size) const;
    float LineWidth(const std::vector<uint32_t>& line, float size) const;

    std::vector<uint8_t> _data;
    std::unique_ptr<stbtt_fontinfo> _info;
    int _ascent = 0, _descent = 0, _lineGap = 0;
};

}  // namespace Engine
