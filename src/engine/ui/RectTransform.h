#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

// The rectangle of an interface widget, placed in its parent's rectangle.
// Anchors are fractions of the parent's rectangle (equal anchors pin a point,
// different ones stretch); the pivot is a fraction of the widget's own
// rectangle; the anchored position moves the pivot from its anchor point;
// sizeDelta is the size added to the anchors' span. The canvas lays widgets
// out at the start of every frame and before drawing (skipped while nothing
// it reads changed), writing the local x and y of the widget's transform. A widget moved through its transform in
// between keeps the move: the next layout adds it to anchoredPosition
// (except under a layout group, which places its children itself).
class RectTransform : public Component {
public:
    void Fields(FieldVisitor& v) override;

    const glm::vec2& anchorMin() const { return _anchorMin; }
    void anchorMin(const glm::vec2& value) { _anchorMin = value; }
    const glm::vec2& anchorMax() const { return _anchorMax; }
    void anchorMax(const glm::vec2& value) { _anchorMax = value; }
    const glm::vec2& pivot() const { return _pivot; }
    void pivot(const glm::vec2& value) { _pivot = value; }
    const glm::vec2& anchoredPosition() const { return _anchoredPosition; }
    void anchoredPosition(const glm::vec2& value) { _anchoredPosition = value; }
    const glm::vec2& sizeDelta() const { return _sizeDelta; }
    void sizeDelta(const glm::vec2& value) { _sizeDelta = value; }

    // The widget's rectangle in its own local space (the pivot at the
    // origin), as of the last layout.
    const Rect& rect() const { return _rect; }

    // The size the widget takes in a parent rectangle.
    glm::vec2 SizeIn(const Rect& parentRect) const;
    // Lays the widget out in its parent's rectangle (parent-local space).
    void Place(const Rect& parentRect);
    // Gives the widget a size and puts its pivot at a parent-local point
    // (layout groups and canvases place their widgets this way).
    void PlaceAt(const glm::vec2& size, const glm::vec2& pivotPosition);

    // The rectangle's corners in world space: bottom left, top left, top
    // right, bottom right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

private:
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0};
    glm::vec2 _sizeDelta{100};
    Rect _rect{-50, -50, 100, 100};
    glm::vec2 _placedAt{0};  // local x, y written by the last layout
    bool _placed = false;
};

}  // namespace Engine
