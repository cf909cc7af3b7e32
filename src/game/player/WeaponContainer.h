#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/common/PlayerWeaponUpdateExtEvent.h"
#include "game/framework/Behaviour.h"
#include "game/framework/OrderableEvent.h"
#include "game/progression/SkillModel.h"

namespace Client::Players {

// The player's weapons, one per open element, made from the elements'
// weapon templates under `_weaponParent` in element order, at most one
// active. Every change of the current weapon is announced on the
// process-wide PlayerWeaponUpdateExtEvent channel, after the activation.
class WeaponContainer : public Quarn::Behaviour {
public:
    void Fields(Engine::FieldVisitor& v) override;
    void Awake(IInjector& injector) override;

    // Weapon objects made so far.
    int count() const;
    // -1 while none is chosen.
    int currentWeapon() const { return _currentWeapon; }
    // Activates child `value` of the weapon parent only (none when out of
    // range) and raises the event; nothing when it is already current.
    void currentWeapon(int value);
    // Appends the element and makes its weapon object, inactive, at the parent's origin.
    void AddWeapon(Client::SkillModel& skillModel);
    // The element of weapon i; throws std::out_of_range outside the list.
    Client::SkillModel& GetSkill(int i) const { return *_skillModels.at(static_cast<size_t>(i)); }

protected:
    void Enter() override;

private:
    Engine::Ref<Engine::Transform> _weaponParent;
    Quarn::CustomEvent::OrderableEvent<PlayerWeaponUpdateExtEvent>* _playerWeaponUpdateExtEvent = nullptr;
    // The player model's own entries, which live for the whole process.
    std::vector<Client::SkillModel*> _skillModels;
    int _currentWeapon = -1;
};

}  // namespace Client::Players
