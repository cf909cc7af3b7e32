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

float Text::preferredWidth() const { return font().MeasureWidth(_text, float(_fontSize)); }

std::vector<PlacedGlyph> Text::Layout() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return {};
    return font().Layout(_text, float(_fontSize), rect->rect(), _alignment);
}

}  // namespace Engine
