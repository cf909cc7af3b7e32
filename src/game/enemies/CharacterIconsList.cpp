/*
 * Keeps a row of icons parallel to the screen by copying the main camera's rotation after the
 * frame's updates. FindCamera fills both camera references and hands the camera to the canvas;
 * Awake tries it first, and LateUpdate repeats it for as long as no camera transform is held.
 * Icons are plain children of this object, so Clear simply destroys its children.
 */
#include "game/enemies/CharacterIconsList.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"

namespace Client::Characters {

void CharacterIconsList::Awake() { FindCamera(); }

void CharacterIconsList::OnEnable() {
    if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->worldCamera(_camera.get());
}

void CharacterIconsList::LateUpdate() {
    if (!_cameraTransform && !FindCamera()) return;
    transform().rotation(_cameraTransform->rotation());
}

bool CharacterIconsList::FindCamera() {
    // A row made while its scene wakes may come before the camera is enabled.
    _camera = Engine::Camera::main(world());
    if (!_camera) return false;
    _cameraTransform = &_camera->transform();
    if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->worldCamera(_camera.get());
    return true;
}

void CharacterIconsList::AddIcon(Engine::Sprite* sprite) {
    if (!_iconTemplate) return;
    Engine::SceneObject* icon = world().Instantiate(*_iconTemplate, &transform());
    // The icon's own offset and turn are reset, leaving it flat in the row's plane.
    icon->transform().localPosition({0, 0, 0});
    icon->transform().localRotation(glm::quat(1, 0, 0, 0));
    if (Engine::SceneObject* picture = icon->child(0))
        if (auto* image = picture->GetComponent<Engine::ImageWidget>()) image->sprite(sprite);
}

void CharacterIconsList::Clear() {
    // Walking down from the last index keeps the remaining indices valid even if a child leaves
    // the list at once.
    for (int i = sceneObject().childCount() - 1; i >= 0; --i) world().Destroy(sceneObject().child(i));
}

void CharacterIconsList::Fields(Engine::FieldVisitor& v) { v("_iconTemplate", _iconTemplate); }

}  // namespace Client::Characters
