/*
 * Aims through the finger: Awake takes the camera and the pointer catcher from the injector, and
 * each cast combines them into a ray. The two public casts differ only in the layer mask they pass
 * on.
 */
#include "game/player/Raycaster.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/framework/IInjector.h"
#include "game/player/PointerInput.h"

namespace Client::Players {

void Raycaster::Awake() {
    IInjector* injector = GetComponent<IInjector>();
    _camera = injector->GetExternalLink<Engine::Camera>();
    _pointerInput = injector->GetExternalLink<PointerInput>();
}

// Built anew on each call from the last stored position, whether or not the finger is still down.
Engine::Ray Raycaster::GetMouseRay() const { return _camera->ScreenPointToRay(_pointerInput->position()); }

bool Raycaster::GroundEnemy_MouseRaycast(Engine::RaycastHit& hit) const { return MouseRaycast(_groundEnemyMask, hit); }

bool Raycaster::Enemy_MouseRaycast(Engine::RaycastHit& hit) const { return MouseRaycast(_enemyMask, hit); }

bool Raycaster::MouseRaycast(Engine::LayerMask mask, Engine::RaycastHit& hit) const {
    return world().System<Engine::PhysicsWorld>().Raycast(GetMouseRay(), hit, MaxDistance, mask);
}

void Raycaster::Fields(Engine::FieldVisitor& v) {
    v("_groundEnemyMask", _groundEnemyMask);
    v("_enemyMask", _enemyMask);
}

}  // namespace Client::Players
