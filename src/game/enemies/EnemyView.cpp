/*
 * Routes an animation clip's named operations to the enemy. OnAnimationEvent matches the name and
 * calls a handler: two of them invoke the event found in Awake, so Awake must have run first, and
 * the other two switch listed objects on or off.
 */
#include "game/enemies/EnemyView.h"

#include "game/framework/IInjector.h"

namespace Client::Enemies {

void EnemyView::Awake() { _animAttackEvent = &GetComponentInParent<IInjector>()->GetInternalEvent<AnimEvent>(); }

void EnemyView::OnAnimAttack() { _animAttackEvent->Invoke(AnimEvent{"attack"}); }

void EnemyView::OnAnimThrow() { _animAttackEvent->Invoke(AnimEvent{"throw"}); }

void EnemyView::ActivateItem(const std::string& name) { SetItemsActive(name, true); }

void EnemyView::DiactivateItem(const std::string& name) { SetItemsActive(name, false); }

void EnemyView::SetItemsActive(const std::string& name, bool active) {
    for (const Engine::Ref<Engine::SceneObject>& item : _activatedObjects)
        if (item && item->name() == name) item->SetActive(active);
}

// The argument matters only to the two item operations; an unknown name does nothing and returns
// false.
bool EnemyView::OnAnimationEvent(const std::string& operation, const std::string& argument) {
    if (operation == "OnAnimAttack") OnAnimAttack();
    else if (operation == "OnAnimThrow") OnAnimThrow();
    else if (operation == "ActivateItem") ActivateItem(argument);
    else if (operation == "DiactivateItem") DiactivateItem(argument);
    else return false;
    return true;
}

void EnemyView::Fields(Engine::FieldVisitor& v) { v("_activatedObjects", _activatedObjects); }

}  // namespace Client::Enemies
