#include "game/enemies/HealthBar_InstanceCanvas.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/ImageWidget.h"

namespace Client::Characters {

void HealthBar_InstanceCanvas::fillAmount(float value) {
    barImage->fillAmount(value);
    _fillAmount = value;
}

void HealthBar_InstanceCanvas::Awake() { _camera = Engine::Camera::main(world()); }

void HealthBar_InstanceCanvas::LateUpdate() {
    // A bar woken with its scene may come before the camera is enabled.
    if (!_camera) _camera = Engine::Camera::main(world());
    if (!_camera) return;
    // Parallel to the screen, not turned towards the camera's position.
    const Engine::Transform& view = _camera->transform();
    transform().rotation(Engine::Math::LookRotation(view.forward(), view.up()));
}

void HealthBar_InstanceCanvas::Fields(Engine::FieldVisitor& v) {
    v("barImage", barImage);
    v("_fillAmount", _fillAmount);
}

}  // namespace Client::Characters
