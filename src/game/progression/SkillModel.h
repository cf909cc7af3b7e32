#pragma once
#include <string>

#include "engine/core/FieldVisitor.h"
#include "game/progression/SkillConfig.h"

namespace Client {

// One element's upgrade level. Only `_levelIndex` is stored; the
// configuration is attached after loading.
class SkillModel {
public:
    int levelIndex() const { return _levelIndex; }
    // Shown to the user.
    int levelNumber() const { return _levelIndex + 1; }
    void Init(SkillConfig* config) { _config = config; }
    // One level up, unless already at the last one.
    void Upgrade();
    int GetUpgradeCost() const;
    // The configuration asset's object name (not its display name).
    const std::string& name() const;
    Engine::Sprite* sprite() const;
    SkillConfig* config() const { return _config.get(); }
    bool isMaxLevel() const;

    void Fields(Engine::FieldVisitor& v);

private:
    int _levelIndex = 0;
    Engine::Ref<SkillConfig> _config;
};

}  // namespace Client
