#pragma once
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Content.h"

namespace Spellpath {

// The game's rules for content that reads well but cannot play: an enemy
// whose animation controller lacks "idle-simple", a material configuration
// without slots, a slot with fewer materials than there are elements (the
// start-up service's element list), a level loop naming a scene that does
// not exist. Each fault names the file and field.
class GameContentChecks {
public:
    using Fault = std::function<void(const std::string& file, const std::string& pointer, const std::string& message)>;
    explicit GameContentChecks(Fault fault) : _fault(std::move(fault)) {}

    // One component as its file has set it.
    void Visit(const Engine::Content::ComponentEntry& entry);
    // The checks that need every file read (the element count, the scene names).
    void Finish(const std::set<std::string>& scenes);

private:
    struct Slot {
        std::string file;
        std::string pointer;
        size_t materials;
    };
    void CheckEnemy(const Engine::Content::ComponentEntry& entry);
    void CheckMaterialConfig(const Engine::Content::ComponentEntry& entry);
    struct LevelName {
        std::string file;
        std::string pointer;
        std::string scene;
    };

    Fault _fault;
    std::vector<Slot> _slots;
    std::vector<LevelName> _levels;
    size_t _elements = 0;  // the longest element list of a start-up service
};

}  // namespace Spellpath
