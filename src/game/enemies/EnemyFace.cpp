/*
 * Swaps the sprites of a face: SetEye changes both eye children, while SetDieState puts the dead
 * sprite on the face itself and deactivates the eyes, which SetEye does not turn back on.
 */
#include "game/enemies/EnemyFace.h"

#include "engine/render/SpriteRenderer.h"

namespace Client::Enemies {

namespace {
constexpr int EyeCount = 2;
}

void EnemyFace::SetEye(Engine::Sprite* sprite) {
    for (int i = 0; i < EyeCount; ++i)
        if (Engine::SceneObject* eye = sceneObject().child(i))
            if (auto* renderer = eye->GetComponent<Engine::SpriteRenderer>()) renderer->sprite(sprite);
}

void EnemyFace::SetDieState() {
    if (auto* renderer = GetComponent<Engine::SpriteRenderer>()) renderer->sprite(_dieSprite.get());
    for (int i = 0; i < EyeCount; ++i)
        if (Engine::SceneObject* eye = sceneObject().child(i)) eye->SetActive(false);
}

void EnemyFace::Fields(Engine::FieldVisitor& v) { v("_dieSprite", _dieSprite); }

}  // namespace Client::Enemies
