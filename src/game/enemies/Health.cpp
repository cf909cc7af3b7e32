#include "game/enemies/Health.h"

#include <algorithm>

namespace Client::Characters {

int Health::Take(int amount) {
    if (amount < 1) return 0;
    const int taken = std::min(_current, amount);
    _current = std::max(0, _current - amount);
    return taken;
}

void Health::Heal(int amount) {
    if (amount < 1) return;
    // Compared as a gap so that a huge amount cannot overflow the sum.
    _current = amount >= _max - _current ? _max : _current + amount;
}

}  // namespace Client::Characters
