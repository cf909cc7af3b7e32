/*
 * Enters the sound emitter and the sound and music assets in the type registry, with one call for
 * each type.
 */
#include "engine/audio/mixer/AudioTypes.h"

#include "engine/audio/mixer/MusicAsset.h"
#include "engine/audio/mixer/SoundAsset.h"
#include "engine/audio/mixer/SoundEmitter.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

void RegisterAudioTypes() {
    TypeRegistry::Register<SoundEmitter>();
    TypeRegistry::Register<SoundAsset>();
    TypeRegistry::Register<MusicAsset>();
}

}  // namespace Engine
