/*
 * Changes the coin balance by positive amounts only; the checked take compares first, then
 * subtracts through the plain take.
 */
#include "game/progression/Money.h"

namespace Client {

void Money::Add(int amount) {
    if (amount > 0) _amount += amount;
}

void Money::Take(int amount) {
    if (amount > 0) _amount -= amount;
}

bool Money::TakeIfIsSufices(int amount) {
    if (!IsSufices(amount)) return false;
    Take(amount);
    return true;
}

void Money::Fields(Engine::FieldVisitor& v) { v("_amount", _amount); }

}  // namespace Client
