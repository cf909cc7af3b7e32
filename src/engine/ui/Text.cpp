/*
 * Places a label's glyphs: lines stack downwards from a first baseline set by the vertical
 * alignment, and the horizontal alignment shifts each line by its own width. Without a font or a
 * rect transform there are no glyphs.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", _text);
    v("fontSize", _fontSize);
    v("alignment", _alignment);
}

float Text::preferredWidth() const {
    const Font* face = font();
    return face ? face->Measure(_text, float(_fontSize)).x : 0;
}

std::vector<Font::Glyph> Text::Layout() const {
    const Font* face = font();
    const RectTransform* rectTransform = this->rectTransform();
    if (!face || !rectTransform) return {};
    const Rect& rect = rectTransform->rect();
    const float size = float(_fontSize);
    const glm::vec2 align = AnchorFraction(_alignment);
    const auto lines = Font::Lines(_text);
    // The block runs from the first line's ascent to the last line's descent.
    const float block = float(lines.size() - 1) * face->lineHeight(size) + face->ascent(size) - face->descent(size);
    // In a rectangle 100 high at y 0, a block of 40 centred vertically has its top at 40 + 60 *
    // 0.5 = 70, and the first baseline lies one ascent below that.
    float baseline = rect.y + block + (rect.height - block) * align.y - face->ascent(size);
    std::vector<Font::Glyph> glyphs;
    for (const std::string& line : lines) {
        // For a line wider than the rectangle the difference is negative, so centred text
        // overhangs both sides equally.
        const glm::vec2 pen(rect.x + (rect.width - face->LineWidth(line, size)) * align.x, baseline);
        for (Font::Glyph glyph : face->Layout(line, size)) {
            glyph.min += pen;
            glyph.max += pen;
            glyphs.push_back(glyph);
        }
        baseline -= face->lineHeight(size);
    }
    return glyphs;
}

}  // namespace Engine
