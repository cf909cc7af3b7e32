/*
 * Decides which hits an enemy ignores and shows the elements that do hurt it. Enter adds an icon
 * for each listed element, sets the eyes from the first, and may add a random open skill; Exit
 * switches the icon list off. NeedIgnoreDamage reads the same list, so an added element counts
 * from the next check.
 */
#include "game/enemies/IgnoreDamageAbility.h"

#include "engine/core/World.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFace.h"
#include "game/framework/IInjector.h"
#include "game/progression/PlayerModel.h"

namespace Client::Enemies {

void IgnoreDamageAbility::Awake(IInjector& injector) {
    _enemy = injector.GetInternalLink<Enemy>();
    _face = injector.GetInternalLink<EnemyFace>();
    _playerModel = injector.GetExternalLink<Client::PlayerModel>();
}

bool IgnoreDamageAbility::NeedIgnoreDamage(std::string_view method) const {
    if (_ignoreSpells.empty()) return false;
    for (const Engine::Ref<Client::SkillConfig>& spell : _ignoreSpells) {
        // A missing entry has no method, like a hit without one.
        std::string_view own = spell ? std::string_view(spell->damageMethod) : std::string_view();
        // One match is enough to let the hit through: with methods "a" and "b" listed, "b" returns
        // false here and "c" leaves the loop and returns true.
        if (own == method) return false;
    }
    return true;
}

void IgnoreDamageAbility::Enter() {
    for (const Engine::Ref<Client::SkillConfig>& spell : _ignoreSpells)
        _enemy->CharactersIconsList_AddIcon(spell ? spell->sprite.get() : nullptr);
    ShowFirstEye();
    if (_addRagdomSkillOfPlayerOpenSkills) AddRandomSkillOfPlayerOpens();
}

void IgnoreDamageAbility::Exit() { _enemy->CharactersIconsList_Diactivate(); }

void IgnoreDamageAbility::AddRandomSkillOfPlayerOpens() {
    const int open = _playerModel ? _playerModel->openSkillsCount() : 0;
    if (open > 0) {
        // The drawn number serves directly as the skill index, so the open skills must come first
        // in the player's model.
        Client::SkillModel& skill = _playerModel->GetSkill(_enemy->world().random().Range(open));
        _ignoreSpells.emplace_back(skill.config());
        _enemy->CharactersIconsList_AddIcon(skill.sprite());
    }
    // The eyes keep the colour of the first element.
    ShowFirstEye();
}

void IgnoreDamageAbility::ShowFirstEye() {
    if (_ignoreSpells.empty() || !_face) return;
    const Engine::Ref<Client::SkillConfig>& first = _ignoreSpells.front();
    _face->SetEye(first ? first->enemyEyeSprite.get() : nullptr);
}

void IgnoreDamageAbility::Fields(Engine::FieldVisitor& v) {
    v("_ignoreSpells", _ignoreSpells);
    v("_addRagdomSkillOfPlayerOpenSkills", _addRagdomSkillOfPlayerOpenSkills);
}

}  // namespace Client::Enemies
