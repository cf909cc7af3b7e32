#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Client::Ui {

// The upgrade list as a passive view: slot i is child i of `_content`. A
// slot's children by position: 0 the level label, 1 the Rv button, 2 the
// priced upgrade button (its child 0 the cost label; a click-slot action on
// it, indexing the slot root, sends "skill-slot.upgrade"), 3 the icon.
class PlayerElementsUpgradePopup : public Engine::Component {
public:
    enum class SlotButtonState {
        Rv = 0,     // child 1 shown, child 2 hidden
        Money = 1,  // child 2 (the priced button) shown, child 1 hidden
        Max = 2,    // both hidden
    };

    void Fields(Engine::FieldVisitor& v) override;

    // Appends `count` copies of the slot template under the content.
    void AddSlots(int count);
    void SetSlotButtonState(int id, SlotButtonState state);
    void SetSlotButtonCostText(int id, std::string text);
    void SetSlotLevelText(int id, std::string text);
    void SetSlotSprite(int id, Engine::Sprite* sprite);

private:
    Engine::SceneObject& Slot(int id) const;

    Engine::Ref<Engine::SceneObject> _slotTemplate;
    Engine::Ref<Engine::Transform> _content;
};

}  // namespace Client::Ui
