#pragma once

namespace Client {

// The level counter, read side.
class IGameLevel {
public:
    virtual ~IGameLevel() = default;
    // The counter, 0 for the first level; never wrapped.
    virtual int currentIndex() const = 0;
    // The counter + 1, shown to the user.
    virtual int currentNumber() const = 0;
};

}  // namespace Client
