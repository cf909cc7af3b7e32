#include "game/progression/LevelLoopSystem.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"

namespace Client {

void LevelLoopSystem::LoadNextLevel() {
    // The counter never wraps: at the largest value it stays there and the loop keeps playing that level.
    if (_currentLevel < std::numeric_limits<int>::max()) ++_currentLevel;
    LoadLevel(_currentLevel);
    SaveData();
}

void LevelLoopSystem::ReloadLevel() { LoadLevel(_currentLevel); }

std::optional<int> LevelLoopSystem::ValidateLevel(int level, int count, int ignoreLoopLevelsCount) {
    // Compared without adding one: a stored counter may be the largest int.
    if (level < count) return level;
    int loopCount = count - ignoreLoopLevelsCount;
    if (loopCount < 1) return std::nullopt;
    return ignoreLoopLevelsCount + (level - ignoreLoopLevelsCount) % loopCount;
}

void LevelLoopSystem::OnEnable() { LoadData(); }

void LevelLoopSystem::Fields(Engine::FieldVisitor& v) {
    v("_tutorialLevelsCount", _tutorialLevelsCount);
    v("_levelsName", _levelsName);
}

void LevelLoopSystem::LoadData() {
    _currentLevel = world().System<Engine::Preferences>().store().GetInt(LevelKey, 0);
    if (_currentLevel >= 0) return;
    // No counter the game writes is negative; no scene belongs to one, and the
    // player would be left on the start-up scene for ever.
    Engine::Log::Warning("LevelLoopSystem: stored level counter " + std::to_string(_currentLevel) +
                         " is negative; starting from the first level");
    _currentLevel = 0;
}

void LevelLoopSystem::SaveData() { world().System<Engine::Preferences>().store().SetInt(LevelKey, _currentLevel); }

void LevelLoopSystem::LoadLevel(int level) {
    const int count = static_cast<int>(_levelsName.size());
    std::optional<int> index = ValidateLevel(level, count, _tutorialLevelsCount);
    if (!index || *index < 0) {
        // An authored list without a loop range (or a counter from a damaged
        // save): no scene can be chosen, so the current one stays.
        Engine::Log::Error("LevelLoopSystem: no level scene for counter " + std::to_string(level) + " (" +
                           std::to_string(count) + " levels, " + std::to_string(_tutorialLevelsCount) +
                           " tutorial levels)");
        return;
    }
    world().LoadScene(_levelsName[static_cast<size_t>(*index)]);
}

}  // namespace Client
