#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Camera;
}

namespace Client::Players {
class PointerInput;

// Turns the press of the pointer catcher into a ray from the game camera and
// casts it into the scene, for the guns below it on the player's rig:
// projectile guns aim at ground and enemies, remote guns look for enemies
// only.
class Raycaster : public Engine::Component {
public:
    static constexpr float MaxDistance = 100.0f;

    // The world ray from the camera through the catcher's press point.
    Engine::Ray GetMouseRay() const;
    // The nearest hit within MaxDistance on the ground and enemy layers.
    bool GroundEnemy_MouseRaycast(Engine::RaycastHit& hit) const;
    // The nearest hit within MaxDistance on the enemy layers.
    bool Enemy_MouseRaycast(Engine::RaycastHit& hit) const;

    void Awake() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    bool MouseRaycast(Engine::LayerMask mask, Engine::RaycastHit& hit) const;

    Engine::LayerMask _groundEnemyMask;
    Engine::LayerMask _enemyMask;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<PointerInput> _pointerInput;
};

}  // namespace Client::Players
