#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeInfo.h"

namespace Client {

// The coin wallet, one per process. It raises no change notification:
// displays compare the balance every frame.
class Money : public Engine::Serializable {
public:
    Money() = default;
    explicit Money(int amount) : _amount(amount) {}

    int amount() const { return _amount; }
    // Assigns without checks.
    void amount(int value) { _amount = value; }
    bool IsSufices(int cost) const { return _amount >= cost; }
    bool IsZero() const { return _amount == 0; }
    // Ignores zero and negative amounts.
    void Add(int amount);
    // Ignores zero and negative amounts; the balance may become negative.
    void Take(int amount);
    // False and unchanged when the balance is short; otherwise takes it.
    bool TakeIfIsSufices(int amount);

    void Fields(Engine::FieldVisitor& v) override;

private:
    int _amount = 0;
};

}  // namespace Client
