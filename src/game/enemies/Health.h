#pragma once
#include "engine/core/FieldVisitor.h"

namespace Client::Characters {

// Hit points of a character worn down by repeated hits (player, hostage,
// shield). Held by value in its owner and authored with it.
class Health {
public:
    Health() = default;
    explicit Health(int start) : Health(start, start) {}
    Health(int current, int max) : _current(current), _max(max) {}

    int max() const { return _max; }
    int current() const { return _current; }
    bool isZero() const { return _current == 0; }
    bool isMax() const { return _current == _max; }
    // Fraction left; _max is authored above 0.
    float normalized() const { return static_cast<float>(_current) / static_cast<float>(_max); }

    // Removes up to `amount` (never below 0) and returns how many were removed.
    int Take(int amount);
    // Adds up to the maximum; amounts below 1 do nothing.
    void Heal(int amount);

    void Fields(Engine::FieldVisitor& v) {
        v("_current", _current);
        v("_max", _max);
    }

private:
    int _current = 0;
    int _max = 0;
};

}  // namespace Client::Characters
