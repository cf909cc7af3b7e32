/*
 * Wraps stb_truetype to measure text, place its glyphs in a rectangle and rasterise single glyphs.
 * Metrics are held in font units and multiplied by Scale for each requested size. Measuring and
 * layout share DecodeLines and LineWidth, so both see the same line breaks, advances and kerning.
 * Layout works with y pointing up, whereas the bitmaps have their rows top first.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb_truetype.h>

namespace Engine {

namespace {
// Lines of codepoints; malformed bytes read as U+FFFD.
std::vector<std::vector<uint32_t>> DecodeLines(std::string_view text) {
    // Starts with one line, so empty text still gives one empty line and the line count is never
    // 0; a trailing '\n' adds an empty line.
    std::vector<std::vector<uint32_t>> lines(1);
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        uint32_t codepoint = 0xFFFD;
        if (length == 1) {
            codepoint = lead;
        } else if (length > 1 && i + length <= text.size()) {
            // The mask keeps the lead byte's payload bits, and each further byte adds six: C3 A9
            // gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
            codepoint = lead & (0x7F >> length);
            for (int k = 1; k < length; ++k) codepoint = (codepoint << 6) | (text[i + k] & 0x3F);
        }
        // An invalid lead byte is skipped alone. A sequence cut off by the end of the text steps
        // past the end and leaves one U+FFFD.
        i += length ? length : 1;
        if (codepoint == '\n') lines.emplace_back();
        else lines.back().push_back(codepoint);
    }
    return lines;
}
}  // namespace

// stb keeps a pointer into the font bytes instead of copying them, so _data must stay unchanged
// for as long as _info is used.
Font::Font(std::vector<uint8_t> data) : _data(std::move(data)), _info(std::make_unique<stbtt_fontinfo>()) {
    // An empty buffer must not reach stb, which would read its first bytes.
    const int offset = _data.empty() ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(_info.get(), _data.data(), offset))
        throw std::runtime_error("not a TrueType font");
    stbtt_GetFontVMetrics(_info.get(), &_ascent, &_descent, &_lineGap);
}

// Defined here because the unique_ptr needs the complete stbtt_fontinfo, which the header only
// declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read font " + path);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    try {
        return std::make_unique<Font>(std::move(data));
    } catch (const std::runtime_error&) {
        // The constructor does not know the path, so its error is replaced by one that names the
        // file.
        throw std::runtime_error(path + " is not a TrueType font");
    }
}

const Font& Font::Default() {
    // Loaded on the first call; if that throws, the next call tries again.
    static const std::unique_ptr<Font> font = Load(kDefaultPath);
    return *font;
}

// Pixels per font unit: with 2048 units per em, size 16 gives 1/128, so an ascent of 1920 units
// becomes 15.
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(_info.get(), size); }
float Font::Ascent(float size) const { return _ascent * Scale(size); }
float Font::Descent(float size) const { return _descent * Scale(size); }
// The descent is negative, so subtracting it adds the depth below the baseline.
float Font::LineHeight(float size) const { return (_ascent - _descent + _lineGap) * Scale(size); }

float Font::Advance(uint32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(_info.get(), int(codepoint), &advance, &bearing);
    return advance * Scale(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    return stbtt_GetCodepointKernAdvance(_info.get(), int(left), int(right)) * Scale(size);
}

float Font::LineWidth(const std::vector<uint32_t>& line, float size) const {
    float width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        width += Advance(line[i], size);
        // Kerning applies between neighbours only, so nothing is added after the last glyph.
        if (i + 1 < line.size()) width += Kerning(line[i], line[i + 1], size);
    }
    return width;
}

float Font::MeasureWidth(std::string_view text, float size) const {
    float widest = 0;
    for (const auto& line : DecodeLines(text)) widest = std::max(widest, LineWidth(line, size));
    return widest;
}

std::vector<PlacedGlyph> Font::Layout(std::string_view text, float size, const Rect& rect,
                                      TextAnchor alignment) const {
    const auto lines = DecodeLines(text);
    const glm::vec2 align = AnchorFraction(alignment);
    const float scale = Scale(size);
    const float lineHeight = LineHeight(size);
    // The last line adds only its ascent and depth, without a line gap beneath it.
    const float blockHeight = (lines.size() - 1) * lineHeight + Ascent(size) - Descent(size);
    // align.y shares out the free height from the bottom: in a rectangle 100 high, a block of 40
    // has its top at 40 for 0, 70 for 0.5 and 100 for 1.
    const float top = rect.y + blockHeight + (rect.height - blockHeight) * align.y;
    std::vector<PlacedGlyph> glyphs;
    float baseline = top - Ascent(size);
    for (const auto& line : lines) {
        // Each line is aligned by its own width, not by the widest line's.
        float pen = rect.x + (rect.width - LineWidth(line, size)) * align.x;
        for (size_t i = 0; i < line.size(); ++i) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (stbtt_GetCodepointBox(_info.get(), int(line[i]), &x0, &y0, &x1, &y1) && x1 > x0 && y1 > y0)
                glyphs.push_back({line[i], Rect{pen + x0 * scale, baseline + y0 * scale, (x1 - x0) * scale,
                                                (y1 - y0) * scale}});
            pen += Advance(line[i], size);
            if (i + 1 < line.size()) pen += Kerning(line[i], line[i + 1], size);
        }
        baseline -= lineHeight;
    }
    return glyphs;
}

GlyphBitmap Font::Rasterize(uint32_t codepoint, float pixelSize) const {
    GlyphBitmap bitmap;
    // A horizontal scale of 0 tells stb to use the vertical one.
    unsigned char* pixels = stbtt_GetCodepointBitmap(_info.get(), 0, Scale(pixelSize), int(codepoint), &bitmap.width,
                                                     &bitmap.height, &bitmap.offsetX, &bitmap.offsetY);
    // A glyph without an outline yields no pixels and leaves the vector empty; otherwise they are
    // copied before stb's buffer is freed.
    if (pixels) bitmap.pixels.assign(pixels, pixels + bitmap.width * bitmap.height);
    stbtt_FreeBitmap(pixels, nullptr);
    return bitmap;
}

}  // namespace Engine
