/*
 * Measures the active children and places them as one aligned row, with the same child filter for
 * the preferred width and the arrangement.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
std::vector<RectTransform*> ArrangedChildren(const SceneObject& object) {
    std::vector<RectTransform*> children;
    for (int i = 0; i < object.childCount(); ++i) {
        SceneObject* child = object.child(i);
        if (!child->activeSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}
}  // namespace

void HorizontalLayoutGroup::Fields(FieldVisitor& v) {
    v("spacing", _spacing);
    v("padding", _padding);
    v("childAlignment", _childAlignment);
    v("fitWidth", _fitWidth);
}

float HorizontalLayoutGroup::PreferredWidth() const {
    const auto children = ArrangedChildren(sceneObject());
    float width = _padding.x + _padding.y;
    // An empty parent rectangle leaves stretched children with no parent size to add.
    for (RectTransform* child : children) width += child->SizeIn(Rect{}).x;
    // The guard keeps the unsigned count from wrapping below 0 when there are no children.
    if (children.size() > 1) width += _spacing * float(children.size() - 1);
    return width;
}

void HorizontalLayoutGroup::Arrange(const Rect& rect) const {
    const auto children = ArrangedChildren(sceneObject());
    // Also protects the unsigned subtraction below.
    if (children.empty()) return;
    std::vector<glm::vec2> sizes;
    float row = _spacing * float(children.size() - 1);
    for (RectTransform* child : children) {
        sizes.push_back(child->SizeIn(rect));
        row += sizes.back().x;
    }
    const glm::vec2 align = AnchorFraction(_childAlignment);
    const float innerWidth = rect.width - _padding.x - _padding.y;
    const float innerHeight = rect.height - _padding.z - _padding.w;
    // The slack left by the row is shared out by align.x: width 300 with padding 10 on both sides
    // and a row of 200 leaves 80, so 0.5 starts the row at 10 + 40 = 50.
    float x = rect.x + _padding.x + (innerWidth - row) * align.x;
    for (size_t i = 0; i < children.size(); ++i) {
        const glm::vec2 size = sizes[i];
        // y points up, so the offset starts from the bottom padding, w.
        const float y = rect.y + _padding.w + (innerHeight - size.y) * align.y;
        // PlaceAt is given the pivot's position, so the lower left corner is moved by the pivot's
        // share of the size.
        children[i]->PlaceAt(size, glm::vec2(x, y) + size * children[i]->pivot());
        x += size.x + _spacing;
    }
}

}  // namespace Engine
