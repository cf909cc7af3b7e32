#include "engine/audio/mixer/AudioTypes.h"

#include "engine/audio/mixer/SoundEmitter.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

void RegisterAudioTypes() { TypeRegistry::Register<SoundEmitter>(); }

}  // namespace Engine
