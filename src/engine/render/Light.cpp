/*
 * Takes the light's direction from its transform and lists the fields a visitor handles.
 */
#include "engine/render/Light.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace Engine {

glm::vec3 Light::direction() const { return transform().forward(); }

void Light::Fields(FieldVisitor& v) {
    v("_color", _color);
    v("_intensity", _intensity);
}

}  // namespace Engine
