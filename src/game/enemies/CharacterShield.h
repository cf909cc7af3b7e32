#pragma once
#include "engine/core/Component.h"
#include "game/enemies/ApplyDamageEvent.h"
#include "game/enemies/Health.h"
#include "game/framework/OrderableEvent.h"

namespace Client::Enemies {
class IgnoreDamageAbility;
}

namespace Client::Characters {

class HealthBar_InstanceCanvas;

// A shield on a child of an enemy: it soaks up "shuriken" and "wind" hits
// with its own hit points and bar, before the enemy sees them. When it
// breaks, the enemy is bound to one more of the player's open elements.
// Wakes after the enemy (order 1) so that the enemy's links exist.
class CharacterShield : public Engine::Component {
public:
    static constexpr int ExecutionOrder = 1;
    static constexpr int DamageOrder = 90;

    const Health& health() const { return _health; }

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnApplyDamage(Client::Enemies::ApplyDamageEvent& data, Quarn::CustomEvent::EventOptions& options);
    void Unsubscribe();

    Health _health;
    Engine::Ref<HealthBar_InstanceCanvas> _heathBar;
    Client::Enemies::IgnoreDamageAbility* _ignoreDamageAbility = nullptr;  // held by the same enemy
    Quarn::CustomEvent::OrderableEvent<Client::Enemies::ApplyDamageEvent>* _applyDamageEvent = nullptr;
};

}  // namespace Client::Characters
