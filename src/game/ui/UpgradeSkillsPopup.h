#pragma once
#include "engine/core/Component.h"
#include "game/framework/ClickSlotEvent.h"
#include "game/framework/EventOptions.h"
#include "game/framework/OrderableEvent.h"
#include "game/progression/Money.h"
#include "game/progression/PlayerModel.h"
#include "game/ui/PlayerElementsUpgradePopup.h"

namespace Client::Ui {

// Fills the upgrade view with one slot per open element and buys a level
// when a slot's priced button is clicked and the wallet can pay. Works
// while its screen is active; saving is left to the wallet's and the skills
// model's owner. Each enabling appends a fresh set of slots: the screen is
// meant to be enabled once per level scene.
class UpgradeSkillsPopup : public Engine::Component {
public:
    // The slot click that buys a level.
    static constexpr const char* UpgradeClickName = "skill-slot.upgrade";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyPopupState();
    void SkillSlotUpdate(int i);
    void SkillSlotUpgrade(int i);
    void OnSlotClick(Quarn::ClickSlotEvent& data, Quarn::CustomEvent::EventOptions& options);

    Engine::Ref<PlayerElementsUpgradePopup> _popup;
    PlayerModel* _playerModel = nullptr;
    Money* _money = nullptr;
    Quarn::CustomEvent::OrderableEvent<Quarn::ClickSlotEvent>* _clickSlotEvent = nullptr;
};

}  // namespace Client::Ui
