/*
 * Derives cost, name, icon and level limit from the attached configuration, which Init must set
 * first.
 */
#include "game/progression/SkillModel.h"

namespace Client {

void SkillModel::Upgrade() {
    // With maxLevel 3 the index stops at 2, where the cost is 10 + 10 * 2 = 30 by default.
    if (_levelIndex + 1 < _config->maxLevel) ++_levelIndex;
}

int SkillModel::GetUpgradeCost() const { return _config->costStart + _config->costStep * _levelIndex; }

const std::string& SkillModel::name() const { return _config->name(); }

Engine::Sprite* SkillModel::sprite() const { return _config->sprite.get(); }

bool SkillModel::isMaxLevel() const { return _levelIndex + 1 >= _config->maxLevel; }

void SkillModel::Fields(Engine::FieldVisitor& v) { v("_levelIndex", _levelIndex); }

}  // namespace Client
