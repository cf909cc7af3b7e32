/*
 * Keeps the weapon objects under the parent in step with the list of elements: child i belongs to
 * element i. This holds only while AddWeapon is the one source of children. Choosing a weapon
 * works on the child index alone.
 */
#include "game/player/WeaponContainer.h"

#include "engine/core/World.h"
#include "game/framework/IInjector.h"

namespace Client::Players {

void WeaponContainer::Fields(Engine::FieldVisitor& v) { v("_weaponParent", _weaponParent); }

void WeaponContainer::Awake(IInjector& injector) {
    _skillModels.clear();
    _playerWeaponUpdateExtEvent = &injector.GetExternalEvent<PlayerWeaponUpdateExtEvent>();
}

// Only the index is reset: no child is switched and no event is raised. The next choice of any
// weapon, even the previous one, therefore counts as a change.
void WeaponContainer::Enter() { _currentWeapon = -1; }

int WeaponContainer::count() const { return _weaponParent->childCount(); }

void WeaponContainer::currentWeapon(int value) {
    if (value == _currentWeapon) return;
    for (int k = 0; k < _weaponParent->childCount(); ++k) _weaponParent->GetChild(k)->sceneObject().SetActive(k == value);
    _currentWeapon = value;
    _playerWeaponUpdateExtEvent->Invoke(PlayerWeaponUpdateExtEvent{value});
}

void WeaponContainer::AddWeapon(Client::SkillModel& skillModel) {
    _skillModels.push_back(&skillModel);
    Engine::World& world = _weaponParent->sceneObject().world();
    Engine::SceneObject* weapon = world.Instantiate(*skillModel.config()->weaponTemplate, _weaponParent.get());
    // Its guns wait until it is chosen.
    weapon->SetActive(false);
    weapon->transform().localPosition(glm::vec3(0));
    weapon->transform().localRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace Client::Players
