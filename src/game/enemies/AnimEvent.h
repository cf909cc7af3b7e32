#pragma once
#include <string>

namespace Client::Enemies {

// An enemy's animation reached a marked frame: "attack" or "throw".
struct AnimEvent {
    std::string name;
};

}  // namespace Client::Enemies
