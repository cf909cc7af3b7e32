#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Sprite;
}

namespace Client::Enemies {

// The enemy's face: a sprite renderer whose first two children are the eyes.
class EnemyFace : public Engine::Component {
public:
    // Both eyes show `sprite`.
    void SetEye(Engine::Sprite* sprite);
    // The dead face, without eyes.
    void SetDieState();

    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Sprite> _dieSprite;
};

}  // namespace Client::Enemies
