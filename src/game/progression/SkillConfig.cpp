/*
 * Ties each authored field to its key in content; renaming a key here cuts the field off from
 * files that use the old one.
 */
#include "game/progression/SkillConfig.h"

namespace Client {

void SkillConfig::Fields(Engine::FieldVisitor& v) {
    v("displayName", displayName);
    v("sprite", sprite);
    v("weaponTemplate", weaponTemplate);
    v("costStart", costStart);
    v("costStep", costStep);
    v("maxLevel", maxLevel);
    v("experienceForOpen", experienceForOpen);
    v("saveKey", saveKey);
    v("eyeFxName", eyeFxName);
    v("damageMethod", damageMethod);
    v("enemyEyeSprite", enemyEyeSprite);
}

}  // namespace Client
