#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

// Makes a button answer the finger: while pressed, its object shrinks to
// `_pressedScale` and the graphic on it takes `_pressedTint` (times its
// colour); released, or switched off mid-press, both return as they were.
class PressFeedback : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Fields(FieldVisitor& v) override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    bool pressed() const { return _pressed; }

private:
    void Release();

    float _pressedScale = 0.92f;
    glm::vec4 _pressedTint{0.82f, 0.82f, 0.82f, 1};
    bool _pressed = false;
    glm::vec3 _restScale{1};
    glm::vec4 _restColor{1};
};

}  // namespace Engine
