#include "GameContentChecks.h"

#include <algorithm>
#include <cstring>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/enemies/Enemy.h"
#include "game/progression/InitService.h"
#include "game/progression/LevelLoopSystem.h"

namespace Spellpath {

namespace {
const char* const kIdleState = "idle-simple";

// An authored field by name, as the field list gives it; none when absent.
const Engine::FieldRef* FindField(const Engine::FieldList& list, const char* name) {
    for (const auto& [fieldName, field] : list.fields)
        if (std::strcmp(fieldName, name) == 0) return &field;
    return nullptr;
}
}  // namespace

void GameContentChecks::Visit(const Engine::Content::ComponentEntry& entry) {
    if (dynamic_cast<Client::Enemies::Enemy*>(&entry.component)) CheckEnemy(entry);
    else if (dynamic_cast<Client::SceneMaterialConfig*>(&entry.component)) CheckMaterialConfig(entry);
    else if (auto* loop = dynamic_cast<Client::LevelLoopSystem*>(&entry.component)) {
        if (entry.isOverride && !entry.fields.contains("_levelsName")) return;
        for (size_t i = 0; i < loop->levelsName().size(); ++i)
            _levels.push_back({entry.file, entry.pointer + "/_levelsName/" + std::to_string(i), loop->levelsName()[i]});
    } else if (dynamic_cast<Client::InitService*>(&entry.component)) {
        Engine::FieldList fields;
        entry.component.Fields(fields);
        if (const Engine::FieldRef* list = FindField(fields, "_skillConfigs"); list && list->type->size)
            _elements = std::max(_elements, list->type->size(list->pointer));
    }
}

void GameContentChecks::CheckEnemy(const Engine::Content::ComponentEntry& entry) {
    // An override that leaves the animator alone was checked where it was set.
    if (entry.isOverride && !entry.fields.contains("_animator")) return;
    Engine::FieldList fields;
    entry.component.Fields(fields);
    const Engine::FieldRef* field = FindField(fields, "_animator");
    Engine::Object* object = field ? field->type->getRef(field->pointer) : nullptr;
    auto* animator = Engine::CastObject<Engine::Animator>(object);
    const std::string at = entry.pointer + "/_animator";
    if (!animator) _fault(entry.file, at, "no animation controller, so no \"" + std::string(kIdleState) + "\" state");
    else if (!animator->HasState(kIdleState))
        _fault(entry.file, at, "the animation controller has no \"" + std::string(kIdleState) + "\" state");
}

void GameContentChecks::CheckMaterialConfig(const Engine::Content::ComponentEntry& entry) {
    if (entry.isOverride && !entry.fields.contains("_materialsSlots")) return;
    auto& config = static_cast<Client::SceneMaterialConfig&>(entry.component);
    const std::string at = entry.pointer + "/_materialsSlots";
    if (config.materialsSlots().empty()) _fault(entry.file, at, "no material slots");
    for (size_t i = 0; i < config.materialsSlots().size(); ++i)
        _slots.push_back({entry.file, at + "/" + std::to_string(i) + "/materials",
                          config.materialsSlots()[i].materials.size()});
}

void GameContentChecks::Finish(const std::set<std::string>& scenes) {
    for (const LevelName& level : _levels)
        if (!scenes.contains(level.scene)) _fault(level.file, level.pointer, "no scene \"" + level.scene + "\"");
    for (const Slot& slot : _slots)
        if (slot.materials < _elements)
            _fault(slot.file, slot.pointer,
                   std::to_string(slot.materials) + " materials for " + std::to_string(_elements) + " elements");
}

}  // namespace Spellpath
