/*
 * Checks rules that tie components, assets and scenes together, which reading one field cannot
 * show. Visit takes components as they are read and SceneRead takes whole scenes; both report at
 * once what they can judge alone and store the rest with its file and pointer. Finish has to run
 * after all reading, because it compares the stored level names, slot sizes and elements with
 * collections that any later file may still add to. Faults leave through the _fault callback, so a
 * check goes on after reporting one.
 */
#include "GameContentChecks.h"

#include <algorithm>
#include <cstring>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/enemies/CharacterShield.h"
#include "game/enemies/DeathWorldEffects.h"
#include "game/enemies/Enemy.h"
#include "game/progression/InitService.h"
#include "game/progression/LevelLoopSystem.h"
#include "game/props/Barrel.h"
#include "game/props/FxService.h"

namespace Spellpath {

namespace {
const char* const kIdleState = "idle-simple";
const std::string kScenes = "scenes/";
const std::string kSceneSuffix = ".scene.json";

// An authored field by name, as the field list gives it; none when absent.
const Engine::FieldRef* FindField(const Engine::FieldList& list, const char* name) {
    // The result points into the list, so the list must outlive its use.
    for (const auto& [fieldName, field] : list.fields)
        if (std::strcmp(fieldName, name) == 0) return &field;
    return nullptr;
}

// The JSON pointer of an object in its file's tree, from its root's.
std::string NodePointer(const Engine::SceneObject& object, const std::string& root) {
    // Climbs to the object without a parent, which yields root, then appends one step per level on
    // the way back. The third child of the first child of /objects/2 gives
    // /objects/2/children/0/children/2.
    const Engine::Transform* parent = object.transform().parent();
    if (!parent) return root;
    return NodePointer(parent->sceneObject(), root) + "/children/" + std::to_string(object.transform().GetSiblingIndex());
}

// Every world effect a level's service is asked for by name.
std::vector<std::string> NamedWorldEffects() {
    std::vector<std::string> names(Client::Enemies::DeathWorldEffects::All.begin(),
                                   Client::Enemies::DeathWorldEffects::All.end());
    names.emplace_back(Client::Props::Barrel::ExplosionFx);
    return names;
}
}  // namespace

void GameContentChecks::Visit(const Engine::Content::ComponentEntry& entry) {
    if (dynamic_cast<Client::Enemies::Enemy*>(&entry.component)) CheckEnemy(entry);
    else if (dynamic_cast<Client::Characters::CharacterShield*>(&entry.component)) CheckShield(entry);
    else if (dynamic_cast<Client::SceneMaterialConfig*>(&entry.component)) CheckMaterialConfig(entry);
    else if (auto* loop = dynamic_cast<Client::LevelLoopSystem*>(&entry.component)) {
        // An override that sets other fields would otherwise list the same levels again under its
        // own place.
        if (entry.isOverride && !entry.fields.contains("_levelsName")) return;
        for (size_t i = 0; i < loop->levelsName().size(); ++i)
            _levels.push_back({{entry.file, entry.pointer + "/_levelsName/" + std::to_string(i)}, loop->levelsName()[i]});
    } else if (auto* init = dynamic_cast<Client::InitService*>(&entry.component)) {
        // Empty entries stay out of the set but still count in the size below: five entries with
        // one empty give four elements and a count of 5.
        for (const auto& element : init->skillConfigs())
            if (element) _elements.insert(element.get());
        // With several services the elements are pooled, while the count is that of the longest
        // list, not the sum.
        _elementCount = std::max(_elementCount, init->skillConfigs().size());
    }
}

void GameContentChecks::SceneRead(const std::string& file, const std::vector<std::unique_ptr<Engine::SceneObject>>& roots) {
    CheckEnemySlots(file, roots);
    for (size_t i = 0; i < roots.size(); ++i)
        for (auto* service : roots[i]->GetComponentsInChildren<Client::Services::FxService>(true)) {
            // World effects are the service object's direct children, whatever file added them.
            EffectService& found = _effectServices[file];
            // The entry exists even if the service has no children, which lets CheckLevelEffects
            // tell a missing service from a missing effect. With two services in one scene the
            // names merge and the last one's place is kept.
            found.place = {file, NodePointer(service->sceneObject(), "/objects/" + std::to_string(i))};
            const Engine::SceneObject& object = service->sceneObject();
            for (int c = 0; c < object.childCount(); ++c) found.worldEffects.insert(object.child(c)->name());
        }
}

void GameContentChecks::CheckEnemySlots(const std::string& file,
                                        const std::vector<std::unique_ptr<Engine::SceneObject>>& roots) const {
    // Names are pooled from all roots before any enemy is looked at, since the configuration may
    // sit in a later root than the enemy.
    std::set<std::string> slots;
    for (const auto& root : roots)
        for (auto* config : root->GetComponentsInChildren<Client::SceneMaterialConfig>(true))
            for (const auto& slot : config->materialsSlots()) slots.insert(slot.name);
    // A scene without a configuration repaints nobody.
    if (slots.empty()) return;
    for (size_t i = 0; i < roots.size(); ++i)
        for (auto* enemy : roots[i]->GetComponentsInChildren<Client::Enemies::Enemy>(true)) {
            // Both names are tested on their own, so one enemy can give two faults.
            const auto& view = enemy->viewBehaviour();
            for (const std::string* name : {&view.materialSlotName(), &view.ignoreDamageMaterialSlotName()})
                if (!slots.contains(*name))
                    _fault(file, NodePointer(enemy->sceneObject(), "/objects/" + std::to_string(i)),
                           "the enemy's look names the material slot \"" + *name +
                               "\", which the scene's material configuration lacks");
        }
}

void GameContentChecks::CheckEnemy(const Engine::Content::ComponentEntry& entry) {
    auto& enemy = static_cast<Client::Enemies::Enemy&>(entry.component);
    // An override that leaves a field alone was checked where it was set.
    if (!entry.isOverride || entry.fields.contains("_ignoreDamageAbility")) {
        const auto& elements = enemy.ignoreDamageAbility().ignoreSpells();
        const std::string at = entry.pointer + "/_ignoreDamageAbility/_ignoreSpells/";
        // Only collected here, because the start-up service that lists the valid elements may be
        // read later. An empty reference is stored as null for Finish to report.
        for (size_t i = 0; i < elements.size(); ++i)
            _namedElements.push_back({{entry.file, at + std::to_string(i)}, elements[i].get()});
    }
    // This return must stay below the element check, or an override that sets only the ignored
    // spells would go unchecked.
    if (entry.isOverride && !entry.fields.contains("_animator")) return;
    Engine::FieldList fields;
    // The animator is reached through the component's field list rather than an accessor. A null
    // at the end of this chain, whatever its cause, becomes the first fault below.
    entry.component.Fields(fields);
    const Engine::FieldRef* field = FindField(fields, "_animator");
    Engine::Object* object = field ? field->type->getRef(field->pointer) : nullptr;
    auto* animator = Engine::CastObject<Engine::Animator>(object);
    const std::string at = entry.pointer + "/_animator";
    if (!animator) _fault(entry.file, at, "no animation controller, so no \"" + std::string(kIdleState) + "\" state");
    else if (!animator->HasState(kIdleState))
        _fault(entry.file, at, "the animation controller has no \"" + std::string(kIdleState) + "\" state");
}

void GameContentChecks::CheckShield(const Engine::Content::ComponentEntry& entry) {
    if (entry.isOverride && !entry.fields.contains("_absorbedSpells")) return;
    const auto& elements = static_cast<Client::Characters::CharacterShield&>(entry.component).absorbedSpells();
    const std::string at = entry.pointer + "/_absorbedSpells";
    // An empty list would leave nothing for Finish to look at, so it is reported here.
    if (elements.empty()) _fault(entry.file, at, "the shield names no element, so it soaks no hit");
    for (size_t i = 0; i < elements.size(); ++i)
        _namedElements.push_back({{entry.file, at + "/" + std::to_string(i)}, elements[i].get()});
}

void GameContentChecks::CheckMaterialConfig(const Engine::Content::ComponentEntry& entry) {
    if (entry.isOverride && !entry.fields.contains("_materialsSlots")) return;
    auto& config = static_cast<Client::SceneMaterialConfig&>(entry.component);
    const std::string at = entry.pointer + "/_materialsSlots";
    if (config.materialsSlots().empty()) _fault(entry.file, at, "no material slots");
    for (size_t i = 0; i < config.materialsSlots().size(); ++i) {
        const auto& materials = config.materialsSlots()[i].materials;
        const std::string slot = at + "/" + std::to_string(i) + "/materials";
        // The size includes empty materials, so a slot of five with one empty gives a fault for
        // that entry but still counts as 5 against the elements.
        _slots.push_back({{entry.file, slot}, materials.size()});
        for (size_t m = 0; m < materials.size(); ++m)
            if (!materials[m]) _fault(entry.file, slot + "/" + std::to_string(m), "no material");
    }
}

void GameContentChecks::CheckLevelEffects(const LevelName& level) const {
    // Rebuilds the key SceneRead stored: level forest looks up scenes/forest.scene.json. The two
    // spellings must stay equal.
    auto service = _effectServices.find(kScenes + level.scene + kSceneSuffix);
    if (service == _effectServices.end()) {
        // With no service to point at, the fault goes to the place that names the level; a missing
        // effect is reported at the service instead.
        _fault(level.place.file, level.place.pointer, "the scene \"" + level.scene + "\" has no effect service");
        return;
    }
    for (const std::string& name : NamedWorldEffects())
        if (!service->second.worldEffects.contains(name))
            _fault(service->second.place.file, service->second.place.pointer,
                   "the effect service has no world effect \"" + name + "\"");
}

void GameContentChecks::Finish(const std::set<std::string>& scenes) {
    // A scene named by three levels has its effects checked once, but an absent scene is reported
    // at all three places.
    std::set<std::string> levelsChecked;
    for (const LevelName& level : _levels) {
        if (!scenes.contains(level.scene))
            _fault(level.place.file, level.place.pointer, "no scene \"" + level.scene + "\"");
        else if (levelsChecked.insert(level.scene).second)
            CheckLevelEffects(level);
    }
    // If no start-up service was read the count is 0, and a slot of three reports 3 materials for
    // 0 elements.
    for (const Slot& slot : _slots)
        if (slot.materials != _elementCount)
            _fault(slot.place.file, slot.place.pointer,
                   std::to_string(slot.materials) + " materials for " + std::to_string(_elementCount) + " elements");
    for (const NamedElement& named : _namedElements) {
        // The null test has to come first: null is never in the set, and the second message calls
        // path() on the element. Elements are matched by address, not by path, so the pointers
        // stored during reading must still be valid here.
        if (!named.element) _fault(named.place.file, named.place.pointer, "no element");
        else if (!_elements.contains(named.element))
            _fault(named.place.file, named.place.pointer,
                   "\"" + named.element->path() + "\" is not an element of the start-up service");
    }
}

}  // namespace Spellpath
