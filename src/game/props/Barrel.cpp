/*
 * Turns the first fragile hit into an explosion: the effect plays at the barrel's position,
 * handlers within the radius are told, and the scene object is destroyed. The effect service comes
 * from an injector among the parents and is optional; the blast works without it.
 */
#include "game/props/Barrel.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/common/IExplosionHandle.h"
#include "game/framework/IInjector.h"
#include "game/props/FragileMethods.h"
#include "game/props/FxService.h"

namespace Client::Props {

namespace {
constexpr size_t ToldCapacity = 64;
}

void Barrel::Awake() {
    _isAlive = true;
    if (IInjector* injector = GetComponentInParent<IInjector>())
        _fxService = injector->GetExternalLink<Client::Services::FxService>();
}

void Barrel::TakeDamage(int, const std::string& method) {
    if (IsFragileMethod(method)) Explode();
}

void Barrel::Explode() {
    if (!_isAlive) return;
    // Cleared before the blast, so a further hit that arrives while handlers are being told
    // returns at the check above.
    _isAlive = false;
    if (_fxService) _fxService->PlayWorld(ExplosionFx, transform().position());
    DamageCast();
    world().Destroy(&sceneObject());
}

void Barrel::DamageCast() {
    const glm::vec3 center = transform().position();
    std::vector<IExplosionHandle*> told;
    told.reserve(ToldCapacity);
    for (Engine::Collider* collider : world().System<Engine::PhysicsWorld>().OverlapSphere(center, _damageRadius, _damageMask)) {
        auto* handle = collider->sceneObject().GetComponentInParent<IExplosionHandle>();
        // An object with several colliders in reach yields the same handler repeatedly; the list
        // keeps it to one call.
        if (!handle || std::find(told.begin(), told.end(), handle) != told.end()) continue;
        told.push_back(handle);
        handle->OnExplosion(center, _damageRadius);
    }
}

}  // namespace Client::Props
