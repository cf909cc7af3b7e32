#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Camera;
class Sprite;
}  // namespace Engine

namespace Client::Characters {

// The row of element icons above a character: a world-space canvas that
// faces the screen. Its template's layout places the icons side by side.
class CharacterIconsList : public Engine::Component {
public:
    // A copy of the icon template, its first child's image showing `sprite`.
    void AddIcon(Engine::Sprite* sprite);
    // Destroys every icon, last first.
    void Clear();

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // The main camera, looked up again while there is none; false without one.
    bool FindCamera();

    Engine::Ref<Engine::SceneObject> _iconTemplate;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::Transform> _cameraTransform;
};

}  // namespace Client::Characters
