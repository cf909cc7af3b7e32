#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

// The scene's directional light: it shines along its object's forward (+z).
// The first active one lights every lit material.
class Light : public Component {
public:
    const glm::vec4& color() const { return _color; }
    void color(const glm::vec4& value) { _color = value; }
    float intensity() const { return _intensity; }
    void intensity(float value) { _intensity = value; }
    glm::vec3 direction() const;

    void Fields(FieldVisitor& v) override;

private:
    glm::vec4 _color{1, 0.96f, 0.9f, 1};
    float _intensity = 1;
};

}  // namespace Engine
