#pragma once
#include <string>
#include <vector>

#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "game/enemies/AnimEvent.h"
#include "game/framework/OrderableEvent.h"

namespace Client::Enemies {

// On the enemy's animated model: turns the clips' marked frames into
// AnimEvent records on the enemy's internal channel (the AI strikes on
// them), and shows or hides the model's props by name.
class EnemyView : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    void OnAnimAttack();
    void OnAnimThrow();
    // Every listed prop of that name, not only the first.
    void ActivateItem(const std::string& name);
    void DiactivateItem(const std::string& name);

    bool OnAnimationEvent(const std::string& operation, const std::string& argument) override;
    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;

private:
    void SetItemsActive(const std::string& name, bool active);

    std::vector<Engine::Ref<Engine::SceneObject>> _activatedObjects;
    Quarn::CustomEvent::OrderableEvent<AnimEvent>* _animAttackEvent = nullptr;  // owned by the enemy
};

}  // namespace Client::Enemies
