#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Engine {

// The authored drawing settings of a scene: its sky material and ambient
// light, handed to Graphics when enabled.
class SceneRenderSettings : public Component {
public:
    void OnEnable() override;
    void Fields(FieldVisitor& v) override;

private:
    Ref<Material> _skybox;
    glm::vec4 _ambientLight{0.35f, 0.37f, 0.42f, 1};
};

}  // namespace Engine
