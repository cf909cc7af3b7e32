#pragma once

namespace Client {

// The level counter, command side.
class ILevelLoader {
public:
    virtual ~ILevelLoader() = default;
    // Advances the counter, loads its scene, stores the counter.
    virtual void LoadNext() = 0;
    // Loads the current counter's scene again; the counter does not change.
    virtual void Reload() = 0;
};

}  // namespace Client
