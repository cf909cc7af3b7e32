#pragma once
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

// A text label: a UTF-8 string drawn with the default font (DejaVu Sans) at
// `fontSize` canvas units of line height, each line placed in the
// rectangle by `alignment`. Lines break at '\n' only; text wider than the
// rectangle runs over its sides.
class Text : public Graphic {
public:
    void Fields(FieldVisitor& v) override;

    const std::string& text() const { return _text; }
    void text(std::string value) { _text = std::move(value); }
    int fontSize() const { return _fontSize; }
    void fontSize(int value) { _fontSize = value; }
    TextAnchor alignment() const { return _alignment; }
    void alignment(TextAnchor value) { _alignment = value; }

    // The font's glyph image holds the pixels the glyphs' uv point into;
    // none when the font file is missing (then nothing is drawn).
    const Font* font() const { return Font::Default(); }
    // The width the text needs, in canvas units.
    float preferredWidth() const;
    // The glyph quads in the widget's local space (its rect transform's rectangle).
    std::vector<Font::Glyph> Layout() const;

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
};

}  // namespace Engine
