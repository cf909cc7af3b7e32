#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Content.h"

namespace Client {
class SkillConfig;
}

namespace Spellpath {

// The game's rules for content that reads well but cannot play: an enemy
// whose animation controller lacks "idle-simple", an enemy's restriction or
// a shield that names an element the start-up service does not have (or a
// shield that names none), a material configuration without
// slots, a slot that does not hold one material per element (the start-up
// service's element list), an enemy whose look names a material slot its
// scene's configuration lacks, a level loop naming a scene that does not exist
// or whose effect service lacks a world effect the deaths and props play.
// Each fault names the file and field.
class GameContentChecks {
public:
    using Fault = std::function<void(const std::string& file, const std::string& pointer, const std::string& message)>;
    explicit GameContentChecks(Fault fault) : _fault(std::move(fault)) {}

    // One component as its file has set it.
    void Visit(const Engine::Content::ComponentEntry& entry);
    // The trees of a scene file, as read.
    void SceneRead(const std::string& file, const std::vector<std::unique_ptr<Engine::SceneObject>>& roots);
    // The checks that need every file read (the elements, the scene names).
    void Finish(const std::set<std::string>& scenes);

private:
    struct Place {
        std::string file;
        std::string pointer;
    };
    struct Slot {
        Place place;
        size_t materials;
    };
    // An element a restriction or a shield names.
    struct NamedElement {
        Place place;
        const Client::SkillConfig* element;
    };
    struct LevelName {
        Place place;
        std::string scene;
    };
    struct EffectService {
        Place place;
        std::set<std::string> worldEffects;
    };

    void CheckEnemy(const Engine::Content::ComponentEntry& entry);
    void CheckShield(const Engine::Content::ComponentEntry& entry);
    void CheckMaterialConfig(const Engine::Content::ComponentEntry& entry);
    // Every enemy of a scene finds the material slots its look names in the scene's configuration
    // (a missing name would silently give it the first slot's materials).
    void CheckEnemySlots(const std::string& file, const std::vector<std::unique_ptr<Engine::SceneObject>>& roots) const;
    void CheckLevelEffects(const LevelName& level) const;

    Fault _fault;
    std::vector<Slot> _slots;
    std::vector<LevelName> _levels;
    std::vector<NamedElement> _namedElements;
    std::map<std::string, EffectService> _effectServices;  // by the scene file that holds it
    std::set<const Client::SkillConfig*> _elements;        // of every start-up service
    size_t _elementCount = 0;                               // the longest element list of a start-up service
};

}  // namespace Spellpath
