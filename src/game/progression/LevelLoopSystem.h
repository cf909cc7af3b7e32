#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/progression/IGameLevel.h"
#include "game/progression/ILevelLoader.h"

namespace Client {

// Maps the level counter to a level scene: the first `_tutorialLevelsCount`
// scenes of the list are played once, then the rest loop for ever while the
// counter keeps growing. One copy lives for the whole process; the counter
// is read from the preference key "level" when it is enabled and written
// there (not flushed) whenever it advances.
class LevelLoopSystem : public Engine::Component, public IGameLevel, public ILevelLoader {
public:
    static constexpr const char* LevelKey = "level";

    void LoadNextLevel();
    void ReloadLevel();

    // The list index for counter `level`; none when the counter is past the
    // end and the list holds nothing beyond the tutorial levels to loop over.
    static std::optional<int> ValidateLevel(int level, int count, int ignoreLoopLevelsCount);

    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;
    // The level scenes in play order.
    const std::vector<std::string>& levelsName() const { return _levelsName; }

private:
    int currentIndex() const override { return _currentLevel; }
    int currentNumber() const override { return _currentLevel + 1; }
    void LoadNext() override { LoadNextLevel(); }
    void Reload() override { ReloadLevel(); }

    void LoadData();
    void SaveData();
    void LoadLevel(int level);

    int _tutorialLevelsCount = 2;
    std::vector<std::string> _levelsName;
    int _currentLevel = 0;
};

}  // namespace Client
