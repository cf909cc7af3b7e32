/*
 * Works out which elements are open from one experience counter. Loading builds the element list
 * and then counts the open ones; granting a point raises the counter and counts again, so the open
 * count follows from the experience and the configured costs. Open elements form a prefix of the
 * list, which lets the count double as the index of the next element to open.
 */
#include "game/progression/PlayerModel.h"

#include <algorithm>

#include "game/progression/SavedJson.h"

namespace Client {

// Leaves the experience and the open count alone; LoadElements must follow before open elements
// are asked for, and without this call it would append to the old list.
void PlayerModel::Init() { _skillModels.clear(); }

std::vector<Engine::Ref<Engine::Sprite>> PlayerModel::OpenSkillsToSpriteList() const {
    std::vector<Engine::Ref<Engine::Sprite>> sprites;
    for (int i = 0; i < _openSkillsCount; ++i) sprites.emplace_back(_skillModels[static_cast<size_t>(i)].sprite());
    return sprites;
}

SkillModel* PlayerModel::GetLastOpenSkill() {
    return _openSkillsCount > 0 ? &_skillModels[static_cast<size_t>(_openSkillsCount - 1)] : nullptr;
}

SkillModel* PlayerModel::GetNextOpenSkill() {
    return isAllSkillsOpen() ? nullptr : &_skillModels[static_cast<size_t>(_openSkillsCount)];
}

float PlayerModel::GetExperienceForOpenNextElementNormalized(int offset) const {
    if (isAllSkillsOpen()) return 0;
    int next = GetSkillExperienceForOpen(_openSkillsCount);
    int previous = GetSkillExperienceForOpen(_openSkillsCount - 1);
    int need = next - previous;
    // With costs 3 and 3, experience 4 and offset 0, next is 6, previous 3 and missing 2, giving
    // 1/3; offset 1 gives 2/3.
    int missing = std::max(next - offset - _openElementExperience, 0);
    return static_cast<float>(need - missing) / static_cast<float>(need);
}

void PlayerModel::AddSkillsExperience(bool& isOpenElement) {
    isOpenElement = false;
    if (isAllSkillsOpen()) return;
    int before = _openSkillsCount;
    ++_openElementExperience;
    ApplyOpenElementsCount();
    isOpenElement = _openSkillsCount > before;
}

int PlayerModel::GetSkillExperienceForOpen(const SkillModel& model) const {
    // Matches by address, so a copy of a listed model yields 0.
    for (size_t i = 0; i < _skillModels.size(); ++i)
        if (&_skillModels[i] == &model) return GetSkillExperienceForOpen(static_cast<int>(i));
    return 0;
}

int PlayerModel::GetSkillExperienceForOpen(int id) const {
    int sum = 0;
    for (int i = 0; i <= id && i < skillsCount(); ++i) sum += _skillModels[static_cast<size_t>(i)].config()->experienceForOpen;
    return sum;
}

void PlayerModel::LoadElements(const std::vector<Engine::Ref<SkillConfig>>& configs,
                               const Engine::PreferenceStore& store) {
    for (const auto& config : configs) {
        SkillModel model;
        SavedJson::Read(store, config->saveKey, model);
        // Attached after reading, because a damaged save replaces the whole model with a default
        // one, configuration included.
        model.Init(config.get());
        AddSkill(std::move(model));
    }
    ApplyOpenElementsCount();
}

void PlayerModel::SaveElements(Engine::PreferenceStore& store) {
    for (auto& model : _skillModels) SavedJson::Write(store, model.config()->saveKey, model);
}

void PlayerModel::Fields(Engine::FieldVisitor& v) { v("_openElementExperience", _openElementExperience); }

void PlayerModel::AddSkill(SkillModel model) { _skillModels.push_back(std::move(model)); }

void PlayerModel::ApplyOpenElementsCount() {
    _openSkillsCount = 0;
    int sum = 0;
    // Stops at the first threshold not reached: costs 3, 3, 3 and experience 6 open two elements.
    for (size_t i = 0; i < _skillModels.size(); ++i) {
        sum += _skillModels[i].config()->experienceForOpen;
        if (_openElementExperience < sum) break;
        _openSkillsCount = static_cast<int>(i) + 1;
    }
}

}  // namespace Client
