/*
 * Carries data both ways between the container and the chooser. Enter fills the strip once from
 * the container, so weapons have to be added before it; Update then polls the strip and passes its
 * cell index back.
 */
#include "game/player/WeaponPopup.h"

#include "game/framework/IInjector.h"
#include "game/player/WeaponContainer.h"
#include "game/ui/ElementChooseSlot.h"

namespace Client::Players {

void WeaponPopup::Awake(IInjector& injector) {
    _popup = injector.GetExternalLink<Client::Ui::PlayerElementsChoosePopup>();
    _weaponContainer = injector.GetInternalLink<WeaponContainer>();
}

void WeaponPopup::Enter() {
    _popup->sceneObject().SetActive(true);
    RefreshScrollView();
}

void WeaponPopup::Exit() {
    if (_popup) _popup->sceneObject().SetActive(false);
}

// Passing the same index each frame costs little, as the container ignores an unchanged value.
void WeaponPopup::Update() { _weaponContainer->currentWeapon(_popup->scrollView()->undragCellIndex()); }

void WeaponPopup::RefreshScrollView() {
    Client::Ui::ScrollView2& scrollView = *_popup->scrollView();
    const int count = _weaponContainer->count();
    // The cells must exist before the loop fetches them by index.
    scrollView.cellsCount(count);
    for (int i = 0; i < count; ++i) {
        auto* slot = scrollView.GetCellTransform(i)->sceneObject().GetComponent<Client::Ui::ElementChooseSlot>();
        slot->SetIcon(_weaponContainer->GetSkill(i).config()->sprite);
    }
}

}  // namespace Client::Players
