/*
 * Waits for the coin's body to sleep, then schedules one delayed payout that starts the flying
 * coin and removes this object.
 */
#include "game/props/PhysicCoin.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/framework/IInjector.h"
#include "game/ui/CoinPartilces.h"

namespace Client::Props {

void PhysicCoin::Awake() {
    // A body assigned in content takes precedence over the one on this object.
    if (!_body) _body = GetComponent<Engine::Rigidbody>();
    if (IInjector* injector = GetComponentInParent<IInjector>())
        _coinPartilces = injector->GetExternalLink<Client::Ui::CoinPartilces>();
}

void PhysicCoin::velocity(const glm::vec3& value) {
    if (_body) _body->velocity(value);
}

void PhysicCoin::Update() {
    if (!_isActive || !_body || !_body->IsSleeping()) return;
    Invoke(&PhysicCoin::Destroy, CollectDelay);
    // Stops later frames from scheduling the payout again while the body stays asleep.
    _isActive = false;
}

void PhysicCoin::Destroy() {
    if (_coinPartilces)
        _coinPartilces->Play(Client::Ui::CoinPartilces::Space::World, _body->position(), _reward, 1, FlightKind);
    world().Destroy(&sceneObject());
}

}  // namespace Client::Props
