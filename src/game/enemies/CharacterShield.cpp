/*
 * Stands in front of the enemy on its internal damage event. OnApplyDamage lets foreign hits pass,
 * and takes matching ones from the shield's own health, updates the bar and stops the dispatch.
 * Awake fetches the event and the ability from the injector found among the parents, and must run
 * before OnEnable, which subscribes.
 */
#include "game/enemies/CharacterShield.h"

#include "engine/core/World.h"
#include "game/enemies/HealthBar_InstanceCanvas.h"
#include "game/enemies/IgnoreDamageAbility.h"
#include "game/framework/IInjector.h"

namespace Client::Characters {

void CharacterShield::Fields(Engine::FieldVisitor& v) {
    v("_health", _health);
    v("_absorbedSpells", _absorbedSpells);
    v("_heathBar", _heathBar);
}

bool CharacterShield::Absorbs(std::string_view method) const {
    // An empty entry is skipped, so a hole in the list is harmless.
    for (const Engine::Ref<Client::SkillConfig>& spell : _absorbedSpells)
        if (spell && spell->damageMethod == method) return true;
    return false;
}

void CharacterShield::Awake() {
    IInjector& injector = *GetComponentInParent<IInjector>();
    _applyDamageEvent = &injector.GetInternalEvent<Client::Enemies::ApplyDamageEvent>();
    _ignoreDamageAbility = injector.GetInternalLink<Client::Enemies::IgnoreDamageAbility>();
}

void CharacterShield::OnEnable() {
    _applyDamageEvent->Add(Quarn::CustomEvent::Bind<&CharacterShield::OnApplyDamage>(this), DamageOrder);
    // Shows the current health at once, rather than after the first hit.
    if (_heathBar) _heathBar->fillAmount(_health.normalized());
}

void CharacterShield::OnDisable() { Unsubscribe(); }

void CharacterShield::Unsubscribe() {
    // The handler and order match those given to Add.
    _applyDamageEvent->Del(Quarn::CustomEvent::Bind<&CharacterShield::OnApplyDamage>(this), DamageOrder);
}

void CharacterShield::OnApplyDamage(Client::Enemies::ApplyDamageEvent& data, Quarn::CustomEvent::EventOptions& options) {
    // Returning without setting needBreak lets the hit travel on to the handlers after this one.
    if (!Absorbs(data.method)) return;
    _health.Take(data.damage);
    if (_heathBar) _heathBar->fillAmount(_health.normalized());
    if (_health.isZero()) {
        // Done before the shield is destroyed, while its link to the ability is still in use.
        _ignoreDamageAbility->AddRandomSkillOfPlayerOpens();
        // A broken shield takes no further hit, not even one later in this
        // frame, before its object is gone.
        Unsubscribe();
        world().Destroy(&sceneObject());
    }
    // The enemy never sees an absorbed hit, the breaking one included.
    options.needBreak = true;
}

}  // namespace Client::Characters
