#pragma once
#include <cstdint>
#include <string_view>

namespace Client::Enemies {

// One hit on an enemy, raised on the enemy's internal channel. The method
// is the element's damage method ("fireball"; empty for none); it refers to
// the hitter's text, which outlives the synchronous dispatch, so a hit
// costs no copy of it.
struct ApplyDamageEvent {
    int32_t damage = 0;
    std::string_view method;
};

}  // namespace Client::Enemies
