#pragma once
#include <map>
#include <random>
#include <string>

#include "engine/core/World.h"

namespace Engine {

class Asset;

// The sounds and music the game names rather than carries: "name" is the
// content file sounds/<name>.json (a SoundAsset, or a MusicAsset for
// music), read at its first use and kept. A name without a file plays
// nothing (a test's own content folder); a faulty file is reported once and
// stays silent. Clips are made only while an output listens to the mixer,
// so headless runs do no synthesis. One per world: world.System<SoundBank>().
class SoundBank final : public WorldSystem {
public:
    explicit SoundBank(World& world);

    void Play(const std::string& name);
    // Loops the music, fading from whatever played before; asking for the
    // music already playing changes nothing.
    void PlayMusic(const std::string& name, float fadeSeconds = 1.5f);
    void StopMusic(float fadeSeconds = 1.5f);
    // Makes a music loop now (tens of milliseconds), so that playing it later does not stall a frame.
    void PrepareMusic(const std::string& name);
    // The music last asked for ("" after a stop).
    const std::string& music() const { return _music; }

private:
    template <class T>
    T* Find(const std::string& name);

    std::map<std::string, Asset*> _found;  // null: no such sound
    std::minstd_rand _random;
    std::string _music;
};

}  // namespace Engine
