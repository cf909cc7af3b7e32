#pragma once
#include "engine/core/Object.h"
#include "game/framework/Behaviour.h"
#include "game/ui/PlayerElementsChoosePopup.h"

namespace Client::Players {

class WeaponContainer;

// Ties the weapon container to the element chooser on the screen: while on,
// the chooser is shown with one icon per weapon and the weapon of the cell
// the strip rests on is the current one.
class WeaponPopup : public Quarn::Behaviour {
public:
    // The chooser is an external link, the container the owner's internal one.
    void Awake(IInjector& injector) override;

protected:
    // Shows the chooser and fills it with the weapons' icons.
    void Enter() override;
    void Exit() override;
    void Update() override;

private:
    void RefreshScrollView();

    Engine::Ref<Client::Ui::PlayerElementsChoosePopup> _popup;
    WeaponContainer* _weaponContainer = nullptr;  // a part of the same owner
};

}  // namespace Client::Players
