/*
 * Bakes a font file's glyphs into one image and places text by scaling the baked metrics. Load
 * keeps each glyph's offset, image rectangle and advance in bake pixels. Measuring and layout
 * decode the text, look up each code point with Find and scale by size / _bakeSize, so a new text
 * size needs no new bake.
 */
#include "engine/render/Font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Latin-1 code points of a UTF-8 string; anything else becomes '?'.
std::vector<unsigned> Decode(const std::string& text) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned codepoint = '?';
        size_t length = 1;
        if (c < 0x80) codepoint = c;
        else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // Five bits of the lead byte and six of the next: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            codepoint = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            length = 2;
        } else if ((c & 0xF0) == 0xE0) length = 3;
        else if ((c & 0xF8) == 0xF0) length = 4;
        out.push_back(codepoint);
        // A three- or four-byte character is stepped over whole and gives a single '?'. If the
        // text ends inside one, i passes the end and the loop stops.
        i += length;
    }
    return out;
}
}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, float bakeSize) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("Font.Load(" + path + "): not a readable font");
        return nullptr;
    }
    const int side = 1024;
    std::vector<unsigned char> alpha(side * side);
    std::vector<stbtt_bakedchar> baked(CharCount);
    int fit = stbtt_BakeFontBitmap(data.data(), 0, bakeSize, alpha.data(), side, side, FirstChar, CharCount, baked.data());
    if (fit == 0) {
        Log::Error("Font.Load(" + path + "): glyphs do not fit");
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font());
    font->_bakeSize = bakeSize;
    float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->_ascent = ascent * scale;
    font->_descent = descent * scale;
    font->_lineHeight = (ascent - descent + gap) * scale;
    // White pixels with the glyphs' coverage as alpha, rows flipped to put row 0 at the bottom.
    std::vector<uint8_t> rgba(size_t(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) rgba[(size_t(side - 1 - y) * side + x) * 4 + 3] = alpha[size_t(y) * side + x];
    font->_image = std::make_unique<Image>(side, side, std::move(rgba));
    font->_image->mipmapped(false);
    for (const auto& b : baked) {
        Baked g;
        // yoff runs down from the baseline to the glyph's top, so negating top plus height gives
        // the bottom edge with y up: -35 and 36 give -1, just below the baseline.
        g.offset = {b.xoff, -(b.yoff + float(b.y1 - b.y0))};
        g.size = {float(b.x1 - b.x0), float(b.y1 - b.y0)};
        // The flip above turns the lower row y1 into v0: rows 0 to 256 of 1024 span v 0.75 to 1.
        g.uv = {float(b.x0) / side, 1 - float(b.y1) / side, float(b.x1) / side, 1 - float(b.y0) / side};
        g.advance = b.xadvance;
        font->_glyphs.push_back(g);
    }
    return font;
}

const Font* Font::Default() {
    // A failed load stays null for the whole run; the file is not tried again.
    static const std::unique_ptr<Font> font = Load(DefaultPath);
    return font.get();
}

const Font::Baked& Font::Find(unsigned codepoint) const {
    // The replacement lies inside the baked range, which keeps the index below valid.
    if (codepoint < FirstChar || codepoint >= unsigned(FirstChar + CharCount)) codepoint = '?';
    return _glyphs[codepoint - FirstChar];
}

std::vector<std::string> Font::Lines(const std::string& utf8) {
    // Starting with one line makes empty text one line high.
    std::vector<std::string> lines(1);
    for (char c : utf8) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

float Font::LineWidth(const std::string& utf8, float size) const {
    float width = 0;
    for (unsigned c : Decode(utf8)) width += Find(c).advance;
    return width * size / _bakeSize;
}

glm::vec2 Font::Measure(const std::string& utf8, float size) const {
    auto lines = Lines(utf8);
    float width = 0;
    for (const auto& line : lines) width = std::max(width, LineWidth(line, size));
    return {width, lineHeight(size) * float(lines.size())};
}

std::vector<Font::Glyph> Font::Layout(const std::string& utf8, float size) const {
    std::vector<Glyph> quads;
    float scale = size / _bakeSize;
    glm::vec2 pen(0);
    for (unsigned c : Decode(utf8)) {
        // Caught before Find, which would turn the break into '?'.
        if (c == '\n') {
            pen = {0, pen.y - lineHeight(size)};
            continue;
        }
        const Baked& g = Find(c);
        // Glyphs without area give no quad but still advance the pen.
        if (g.size.x > 0 && g.size.y > 0) {
            glm::vec2 min = pen + g.offset * scale;
            quads.push_back({min, min + g.size * scale, g.uv});
        }
        pen.x += g.advance * scale;
    }
    return quads;
}

}  // namespace Engine
