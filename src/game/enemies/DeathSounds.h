#pragma once

namespace Client::Enemies {

// The sounds of the deaths whose effects carry none, and of the ice's
// shatter, by name in the sound bank (content/sounds/<name>.json); the other
// deaths sound through the sound emitters of their world effects.
struct DeathSounds {
    static constexpr const char* Ragdoll = "death-ragdoll";
    static constexpr const char* Fire = "death-fire";
    static constexpr const char* BlackHole = "death-black-hole";
    static constexpr const char* Spiders = "death-spiders";
    static constexpr const char* IceShatter = "death-ice-shatter";
};

}  // namespace Client::Enemies
