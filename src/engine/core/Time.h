#pragma once
#include <cstdint>

namespace Engine {

// Frame time of a world. Scaled values follow timeScale; fixed steps are
// taken from scaled time.
struct Time {
    float deltaTime = 0;          // scaled time of this frame (the fixed step inside fixed steps)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;              // scaled seconds since the world started
    double unscaledTime = 0;
    float fixedDeltaTime = 0.02f;
    uint64_t frameCount = 0;      // frames begun so far; the first frame is 1
    bool inFixedStep = false;
};

}  // namespace Engine
