#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Client::Characters::Hostages {
class Hostage;
}

namespace Client::Stages {

// The frightened hostages on a stage: they add themselves while afraid,
// and enemy AI picks its victims here.
class StageHostageList : public Engine::Component {
public:
    static constexpr int ExecutionOrder = -10;

    using Hostage = Characters::Hostages::Hostage;

    // Callers pass the hostage itself; the reference is made where its type is known.
    void Add(Engine::Ref<Hostage> hostage) { _list.push_back(std::move(hostage)); }
    // Removes the first occurrence; nothing if it is not listed.
    void Del(const Hostage* hostage);
    int Count() const { return static_cast<int>(_list.size()); }
    // Throws std::out_of_range outside the list.
    Hostage* Get(int i) const { return _list.at(i); }

private:
    std::vector<Engine::Ref<Hostage>> _list;
};

}  // namespace Client::Stages
