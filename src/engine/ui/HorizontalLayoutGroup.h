#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

// Lays the active children of its widget out left to right, each at its own
// size, `spacing` apart, inside the padding; the row as a whole and each
// child across it are placed by `childAlignment`. With `fitWidth` the
// group's own width becomes the row's (padding included), so that a
// scrolling strip is as wide as its cells.
class HorizontalLayoutGroup : public Component {
public:
    void Fields(FieldVisitor& v) override;

    float spacing() const { return _spacing; }
    void spacing(float value) { _spacing = value; }
    // left, right, top, bottom
    const glm::vec4& padding() const { return _padding; }
    void padding(const glm::vec4& value) { _padding = value; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void childAlignment(TextAnchor value) { _childAlignment = value; }
    bool fitWidth() const { return _fitWidth; }
    void fitWidth(bool value) { _fitWidth = value; }

    // Padding plus the children's widths and the gaps between them.
    // Children that stretch count with their sizeDelta only.
    float PreferredWidth() const;
    // Places the active children that have a rect transform in `rect`, the
    // group's own rectangle (in its local space).
    void Arrange(const Rect& rect) const;

private:
    float _spacing = 0;
    glm::vec4 _padding{0};
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _fitWidth = false;
};

}  // namespace Engine
