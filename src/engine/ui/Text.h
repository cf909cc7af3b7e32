#pragma once
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

// A text label: a UTF-8 string drawn with DejaVu Sans at `fontSize` (an em
// size in canvas units), placed in its rectangle by `alignment`. Lines
// break at '\n' only; text wider than the rectangle runs over its sides.
class Text : public Graphic {
public:
    void Fields(FieldVisitor& v) override;

    const std::string& text() const { return _text; }
    void text(std::string value) { _text = std::move(value); }
    int fontSize() const { return _fontSize; }
    void fontSize(int value) { _fontSize = value; }
    TextAnchor alignment() const { return _alignment; }
    void alignment(TextAnchor value) { _alignment = value; }

    const Font& font() const { return Font::Default(); }
    // The width the text needs, in canvas units.
    float preferredWidth() const;
    // The glyphs placed in the widget's local space (its rect transform's rectangle).
    std::vector<PlacedGlyph> Layout() const;

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
};

}  // namespace Engine
