#pragma once
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PreferenceStore.h"
#include "game/progression/SkillModel.h"

namespace Client {

// The player's elements in game order (index = element id everywhere) and
// the experience that opens them one after another. Only the experience is
// stored; the element list and the open count are rebuilt at load.
class PlayerModel : public Engine::Serializable {
public:
    int skillsCount() const { return static_cast<int>(_skillModels.size()); }
    // A new, empty element list.
    void Init();
    // Element i; throws std::out_of_range outside the list.
    SkillModel& GetSkill(int i) { return _skillModels.at(static_cast<size_t>(i)); }
    std::vector<Engine::Ref<Engine::Sprite>> OpenSkillsToSpriteList() const;
    // Null when no element is open.
    SkillModel* GetLastOpenSkill();
    // Null when all are open.
    SkillModel* GetNextOpenSkill();
    // Progress towards the next element, 0 to 1, counting `offset` points
    // not yet granted; 0 when all are open.
    float GetExperienceForOpenNextElementNormalized(int offset) const;
    int openSkillsCount() const { return _openSkillsCount; }
    // Experience points granted so far.
    int openElementExperience() const { return _openElementExperience; }
    bool isAllSkillsOpen() const { return _openSkillsCount >= skillsCount(); }
    // Grants one point unless all are open; tells whether an element opened.
    void AddSkillsExperience(bool& isOpenElement);
    // Experience that opens the given element (running sum up to it); 0 for
    // a model not in the list and for id -1.
    int GetSkillExperienceForOpen(const SkillModel& model) const;
    int GetSkillExperienceForOpen(int id) const;

    // One element per configuration, in order, each read from its save key.
    void LoadElements(const std::vector<Engine::Ref<SkillConfig>>& configs, const Engine::PreferenceStore& store);
    // Every element under its save key, in order.
    void SaveElements(Engine::PreferenceStore& store);

    void Fields(Engine::FieldVisitor& v) override;

private:
    void AddSkill(SkillModel model);
    void ApplyOpenElementsCount();

    std::vector<SkillModel> _skillModels;
    int _openElementExperience = 0;
    int _openSkillsCount = 0;
};

}  // namespace Client
