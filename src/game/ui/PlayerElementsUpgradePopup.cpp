/*
 * Writes texts, sprites and button visibility into slots that are found by child position alone,
 * so reordering the template's children breaks the setters. An id is valid once AddSlots has
 * created that slot.
 */
#include "game/ui/PlayerElementsUpgradePopup.h"

#include "engine/core/World.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Text.h"

namespace Client::Ui {

void PlayerElementsUpgradePopup::Fields(Engine::FieldVisitor& v) {
    v("_slotTemplate", _slotTemplate);
    v("_content", _content);
}

// Existing slots stay: on empty content, two calls with 3 leave ids 0 to 5.
void PlayerElementsUpgradePopup::AddSlots(int count) {
    for (int i = 0; i < count; ++i) world().Instantiate(*_slotTemplate, _content.get());
}

void PlayerElementsUpgradePopup::SetSlotButtonState(int id, SlotButtonState state) {
    Engine::SceneObject& slot = Slot(id);
    slot.child(1)->SetActive(state == SlotButtonState::Rv);
    slot.child(2)->SetActive(state == SlotButtonState::Money);
}

void PlayerElementsUpgradePopup::SetSlotButtonCostText(int id, std::string text) {
    // The cost label sits inside the priced button, so it disappears with it in the Rv and Max
    // states.
    Slot(id).child(2)->child(0)->GetComponent<Engine::Text>()->text(std::move(text));
}

void PlayerElementsUpgradePopup::SetSlotLevelText(int id, std::string text) {
    Slot(id).child(0)->GetComponent<Engine::Text>()->text(std::move(text));
}

void PlayerElementsUpgradePopup::SetSlotSprite(int id, Engine::Sprite* sprite) {
    Slot(id).child(3)->GetComponent<Engine::ImageWidget>()->sprite(sprite);
}

Engine::SceneObject& PlayerElementsUpgradePopup::Slot(int id) const { return *_content->sceneObject().child(id); }

}  // namespace Client::Ui
