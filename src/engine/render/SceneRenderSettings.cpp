/*
 * Pushes the authored sky, ambient, fog and shadow values into the world's Graphics when the
 * component is enabled. Fields only exposes the values, so a later change to them is not passed on
 * until OnEnable runs again.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Graphics.h"

namespace Engine {

void SceneRenderSettings::OnEnable() {
    Graphics& graphics = world().System<Graphics>();
    graphics.skybox(_skybox.get());
    graphics.ambientLight(_ambientLight);
    // Zero alpha marks the ground colour as not authored, so black ground light needs an alpha
    // above zero.
    graphics.ambientGround(_ambientGround.a > 0 ? _ambientGround : _ambientLight);
    graphics.fog({_fog, _fogColor, _fogStart, _fogEnd});
    graphics.shadows({_shadows, _shadowDistance, _shadowStrength});
}

void SceneRenderSettings::Fields(FieldVisitor& v) {
    v("_skybox", _skybox);
    v("_ambientLight", _ambientLight);
    v("_ambientGround", _ambientGround);
    v("_fog", _fog);
    v("_fogColor", _fogColor);
    v("_fogStart", _fogStart);
    v("_fogEnd", _fogEnd);
    v("_shadows", _shadows);
    v("_shadowDistance", _shadowDistance);
    v("_shadowStrength", _shadowStrength);
}

}  // namespace Engine
