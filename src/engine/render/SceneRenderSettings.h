#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Engine {

// The authored drawing settings of a scene, handed to Graphics when enabled:
// its sky material; the ambient light from the sky (`_ambientLight`) and from
// the ground (`_ambientGround`; the sky's when not authored); distance fog
// (`_fog`, `_fogColor` with zero alpha for the sky's horizon, `_fogStart`,
// `_fogEnd`); the sun's shadows (`_shadows`, `_shadowDistance`,
// `_shadowStrength`).
class SceneRenderSettings : public Component {
public:
    void OnEnable() override;
    void Fields(FieldVisitor& v) override;

private:
    Ref<Material> _skybox;
    glm::vec4 _ambientLight{0.35f, 0.37f, 0.42f, 1};
    glm::vec4 _ambientGround{0};
    bool _fog = false;
    glm::vec4 _fogColor{0};
    float _fogStart = 30;
    float _fogEnd = 120;
    bool _shadows = false;
    float _shadowDistance = 30;
    float _shadowStrength = 0.8f;
};

}  // namespace Engine
