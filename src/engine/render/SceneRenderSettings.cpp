#include "engine/render/SceneRenderSettings.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Graphics.h"

namespace Engine {

void SceneRenderSettings::OnEnable() {
    Graphics& graphics = world().System<Graphics>();
    graphics.skybox(_skybox.get());
    graphics.ambientLight(_ambientLight);
}

void SceneRenderSettings::Fields(FieldVisitor& v) {
    v("_skybox", _skybox);
    v("_ambientLight", _ambientLight);
}

}  // namespace Engine
