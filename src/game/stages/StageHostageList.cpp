/*
 * Removes a hostage by comparing the held references with the given pointer; the others keep their
 * order.
 */
#include "game/stages/StageHostageList.h"

#include <algorithm>

namespace Client::Stages {

void StageHostageList::Del(const Hostage* hostage) {
    auto found = std::find_if(_list.begin(), _list.end(), [&](const Engine::Ref<Hostage>& entry) { return entry == hostage; });
    if (found != _list.end()) _list.erase(found);
}

}  // namespace Client::Stages
