#pragma once

namespace Engine {
class ParticleSystem;
}

namespace Client::Weapons {

// Plays a weapon's own effect (muzzle flash, cast glow, impact flash): its
// particles with their children, and the sound emitter on its object, if any.
class EffectPlayback {
public:
    static void Play(Engine::ParticleSystem& effect);
};

}  // namespace Client::Weapons
