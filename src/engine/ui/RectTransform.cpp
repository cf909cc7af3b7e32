/*
 * Works out a widget's rectangle from its parent's. Place derives the size and pivot point from
 * the anchors and passes them to PlaceAt, which writes the rectangle and the transform and
 * remembers the position, so that the next Place can tell an outside move from its own.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace Engine {

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", _anchorMin);
    v("anchorMax", _anchorMax);
    v("pivot", _pivot);
    v("anchoredPosition", _anchoredPosition);
    v("sizeDelta", _sizeDelta);
}

glm::vec2 RectTransform::SizeIn(const Rect& parentRect) const {
    // In a parent 400 wide, anchors at 0.25 and 0.75 with a sizeDelta of 10 give 400 * 0.5 + 10 =
    // 210.
    glm::vec2 size = parentRect.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    // A group that fits its own width to its children decides that width.
    if (auto* group = GetComponent<HorizontalLayoutGroup>(); group && group->isActiveAndEnabled() && group->fitWidth())
        size.x = group->PreferredWidth();
    return size;
}

void RectTransform::Place(const Rect& parentRect) {
    const glm::vec2 now(transform().localPosition());
    // A widget placed at x 30 and since moved to 35 gains 5 here. Before the first layout there is
    // no written position to compare with.
    if (_placed && now != _placedAt) _anchoredPosition += now - _placedAt;
    const glm::vec2 lower = parentRect.min() + parentRect.size() * _anchorMin;
    const glm::vec2 upper = parentRect.min() + parentRect.size() * _anchorMax;
    PlaceAt(SizeIn(parentRect), lower + (upper - lower) * _pivot + _anchoredPosition);
}

void RectTransform::PlaceAt(const glm::vec2& size, const glm::vec2& pivotPosition) {
    _rect = Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    const glm::vec3 local = transform().localPosition();
    // Layout sets x and y only; z is carried over.
    transform().localPosition({pivotPosition.x, pivotPosition.y, local.z});
    _placedAt = pivotPosition;
    _placed = true;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const glm::vec2 lo = _rect.min(), hi = _rect.max();
    auto at = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0, 1)); };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

}  // namespace Engine
