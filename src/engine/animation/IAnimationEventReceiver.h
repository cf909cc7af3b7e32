#pragma once
#include <string>

namespace Engine {

// Implemented by components that answer an animation's marked frames. The
// animator offers each marked frame to every receiver on its own scene object.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // True when this component has an operation of that name and ran it.
    virtual bool OnAnimationEvent(const std::string& operation, const std::string& argument) = 0;
};

}  // namespace Engine
