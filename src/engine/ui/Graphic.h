#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class RectTransform;

// A widget that draws into its rect transform's rectangle: image widgets and
// text labels. A raycast target takes pointer events and hides the widgets
// beneath it from them, whatever its alpha (a transparent full-screen image
// is a pointer catcher).
class Graphic : public Component {
public:
    void Fields(FieldVisitor& v) override;

    const glm::vec4& color() const { return _color; }
    void color(const glm::vec4& value) { _color = value; }
    bool raycastTarget() const { return _raycastTarget; }
    void raycastTarget(bool value) { _raycastTarget = value; }

    // The rect transform on the same object, or none (then it is not drawn).
    RectTransform* rectTransform() const;

private:
    glm::vec4 _color{1};
    bool _raycastTarget = true;
};

}  // namespace Engine
