#pragma once
#include <string>

namespace Engine {

// A component that a scripted tap can find by a name of its own (a button's
// action name) rather than by its scene object's name.
class INamedClickTarget {
public:
    virtual ~INamedClickTarget() = default;
    virtual const std::string& clickName() const = 0;
};

}  // namespace Engine
