#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/common/IProjectileCollisionHandler.h"

namespace Client::Services {
class FxService;
}

namespace Client::Props {

// Explodes once on a fragile hit: plays "GasExplosionFire" and tells every
// explosion handler with a collider in reach once, then is gone. Not itself
// an explosion handler, so barrels do not set each other off.
class Barrel : public Engine::Component, public Client::Weapons::IProjectileCollisionHandler {
public:
    static constexpr const char* ExplosionFx = "GasExplosionFire";

    void Fields(Engine::FieldVisitor& v) override {
        v("_damageRadius", _damageRadius);
        v("_damageMask", _damageMask);
    }
    void Awake() override;
    void TakeDamage(int damage, const std::string& method) override;
    bool CanTakeDamage(const std::string&) override { return true; }

private:
    void Explode();
    void DamageCast();

    float _damageRadius = 3;
    Engine::LayerMask _damageMask;
    Client::Services::FxService* _fxService = nullptr;
    bool _isAlive = true;
};

}  // namespace Client::Props
