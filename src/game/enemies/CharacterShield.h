#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/enemies/ApplyDamageEvent.h"
#include "game/enemies/Health.h"
#include "game/framework/OrderableEvent.h"
#include "game/progression/SkillConfig.h"

namespace Client::Enemies {
class IgnoreDamageAbility;
}

namespace Client::Characters {

class HealthBar_InstanceCanvas;

// A shield on a child of an enemy: it soaks up the hits of the elements it
// names (the shipped shields: shuriken and wind) with its own hit points and
// bar, before the enemy sees them; it names elements rather than damage
// methods so that it matches the hits they carry ("shuriken-wind" for
// wind). When it breaks, the enemy is bound to one more of the player's
// open elements. Wakes after the enemy (order 1) so that the enemy's links exist.
class CharacterShield : public Engine::Component {
public:
    static constexpr int ExecutionOrder = 1;
    static constexpr int DamageOrder = 90;

    const Health& health() const { return _health; }
    // Whether a hit of this damage method is soaked: a named element carries
    // it (exact comparison; an absent entry soaks nothing).
    bool Absorbs(std::string_view method) const;
    const std::vector<Engine::Ref<Client::SkillConfig>>& absorbedSpells() const { return _absorbedSpells; }

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnApplyDamage(Client::Enemies::ApplyDamageEvent& data, Quarn::CustomEvent::EventOptions& options);
    void Unsubscribe();

    Health _health;
    std::vector<Engine::Ref<Client::SkillConfig>> _absorbedSpells;
    Engine::Ref<HealthBar_InstanceCanvas> _heathBar;
    Client::Enemies::IgnoreDamageAbility* _ignoreDamageAbility = nullptr;  // held by the same enemy
    Quarn::CustomEvent::OrderableEvent<Client::Enemies::ApplyDamageEvent>* _applyDamageEvent = nullptr;
};

}  // namespace Client::Characters
