/*
 * Connects the skills and the wallet to the upgrade view. Enabling shows the view, subscribes to
 * slot clicks and fills one slot per open skill; a click then pays, raises the skill and redraws
 * that slot alone. The same index names the skill and its slot throughout, so slots must stay in
 * skill order.
 */
#include "game/ui/UpgradeSkillsPopup.h"

#include "game/framework/IInjector.h"
#include "game/ui/CompositeFormat.h"

namespace Client::Ui {

namespace {
// Given to both Add and Del, so that they describe the same subscription.
constexpr int ClickOrder = 100;
}

void UpgradeSkillsPopup::Awake() {
    // This object needs an injector up its hierarchy, as every link below comes from it.
    IInjector* injector = GetComponentInParent<IInjector>();
    _popup = injector->GetExternalLink<PlayerElementsUpgradePopup>();
    _playerModel = injector->GetExternalLink<PlayerModel>();
    _money = injector->GetExternalLink<Money>();
    _clickSlotEvent = &injector->GetExternalEvent<Quarn::ClickSlotEvent>();
}

void UpgradeSkillsPopup::OnEnable() {
    _popup->sceneObject().SetActive(true);
    _clickSlotEvent->Add(Quarn::CustomEvent::Bind<&UpgradeSkillsPopup::OnSlotClick>(this), ClickOrder);
    ApplyPopupState();
}

void UpgradeSkillsPopup::OnDisable() {
    _clickSlotEvent->Del(Quarn::CustomEvent::Bind<&UpgradeSkillsPopup::OnSlotClick>(this), ClickOrder);
    _popup->sceneObject().SetActive(false);
}

void UpgradeSkillsPopup::ApplyPopupState() {
    const int count = _playerModel->openSkillsCount();
    _popup->AddSlots(count);
    for (int i = 0; i < count; ++i) SkillSlotUpdate(i);
}

void UpgradeSkillsPopup::SkillSlotUpdate(int i) {
    const SkillModel& skill = _playerModel->GetSkill(i);
    if (!skill.isMaxLevel()) {
        _popup->SetSlotButtonState(i, PlayerElementsUpgradePopup::SlotButtonState::Money);
        _popup->SetSlotButtonCostText(i, CompositeFormat("{0}", skill.GetUpgradeCost()));
    } else {
        // The cost text is left as it was, since this state hides the button that holds it.
        _popup->SetSlotButtonState(i, PlayerElementsUpgradePopup::SlotButtonState::Max);
    }
    _popup->SetSlotSprite(i, skill.config()->sprite.get());
    // The level index counts from 0, so index 0 reads "LVL 1".
    _popup->SetSlotLevelText(i, CompositeFormat("LVL {0}", skill.levelIndex() + 1));
}

void UpgradeSkillsPopup::OnSlotClick(Quarn::ClickSlotEvent& data, Quarn::CustomEvent::EventOptions&) {
    // The event can carry other click names, which are ignored here.
    if (data.name == UpgradeClickName) SkillSlotUpgrade(data.id);
}

void UpgradeSkillsPopup::SkillSlotUpgrade(int i) {
    SkillModel& skill = _playerModel->GetSkill(i);
    const int cost = skill.GetUpgradeCost();
    if (!_money->IsSufices(cost)) return;
    if (skill.isMaxLevel()) return;
    // The cost was read before Upgrade, so the price paid belongs to the level being bought; the
    // redraw then shows the next cost or hides the button at the maximum.
    _money->Take(cost);
    skill.Upgrade();
    SkillSlotUpdate(i);
}

}  // namespace Client::Ui
