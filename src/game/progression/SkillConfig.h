#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Client {

// One magic element as authored (content/config/skills/*.json); its object
// name is its file name.
class SkillConfig : public Engine::Asset {
public:
    std::string displayName;                     // shown on the win screen for the element that opens next
    Engine::Ref<Engine::Sprite> sprite;          // the element's icon
    Engine::Ref<Engine::SceneObject> weaponTemplate;  // copied into the player's hands
    int costStart = 10;                          // upgrade cost at level index 0
    int costStep = 10;                           // cost added per level index
    int maxLevel = 3;                            // level indices run 0 .. maxLevel - 1
    int experienceForOpen = 3;                   // share of the running experience sum that opens it
    std::string saveKey;                         // preference key of its stored SkillModel
    std::string eyeFxName;                       // interface effect played when it becomes current
    std::string damageMethod;                    // damage method carried by its hits
    Engine::Ref<Engine::Sprite> enemyEyeSprite;  // eye of an enemy that this element hurts first

    void Fields(Engine::FieldVisitor& v) override;
};

}  // namespace Client
