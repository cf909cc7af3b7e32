#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Camera;
class ImageWidget;
}  // namespace Engine

namespace Client::Characters {

// A small world-space bar above a character that shows a fill fraction and
// always lies parallel to the main camera's image plane.
class HealthBar_InstanceCanvas : public Engine::Component {
public:
    float fillAmount() const { return _fillAmount; }
    // Passed on unclamped: the image widget decides how values outside 0..1 look.
    void fillAmount(float value);

    void Awake() override;
    void LateUpdate() override;
    void Fields(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::ImageWidget> barImage;

private:
    float _fillAmount = 0;
    Engine::Ref<Engine::Camera> _camera;
};

}  // namespace Client::Characters
