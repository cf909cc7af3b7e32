#pragma once
#include <cstdint>

namespace Client::Players {

// Raised on the process-wide channel whenever the current element changes.
struct PlayerWeaponUpdateExtEvent {
    int32_t id = 0;  // index of the element that has just become current
};

}  // namespace Client::Players
