/*
 * Looks for the sound emitter at each call, so an effect without one just plays its particles.
 */
#include "game/player/EffectPlayback.h"

#include "engine/audio/mixer/SoundEmitter.h"
#include "engine/effects/ParticleSystem.h"

namespace Client::Weapons {

void EffectPlayback::Play(Engine::ParticleSystem& effect) {
    effect.Play(true);
    if (auto* sound = effect.GetComponent<Engine::SoundEmitter>()) sound->Play();
}

}  // namespace Client::Weapons
