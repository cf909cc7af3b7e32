#pragma once
#include "engine/core/World.h"

namespace Client {

// The player's switches for sound and music, kept in the preference store
// under keys of their own (1 on, 0 off) beside the game's keys, which they
// never touch. Read at the first request, when they also set the mixer's
// gains; a stored value that is not 0 or 1 counts as on, with a warning.
// One per world: world.System<SoundSettings>().
class SoundSettings final : public Engine::WorldSystem {
public:
    static constexpr const char* SoundKey = "settings.sound";
    static constexpr const char* MusicKey = "settings.music";

    explicit SoundSettings(Engine::World& world);

    bool sound() const { return _sound; }
    bool music() const { return _music; }
    // Stores and saves the switch, then sets the gains.
    void sound(bool on);
    void music(bool on);

private:
    bool Read(const char* key) const;
    void Store(const char* key, bool on);
    void Apply() const;

    bool _sound = true;
    bool _music = true;
};

}  // namespace Client
