/*
 * Adds ParticleSystem to the TypeRegistry, the single type registered here.
 */
#include "engine/effects/EffectsTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/effects/ParticleSystem.h"

namespace Engine {

void RegisterEffectsTypes() { TypeRegistry::Register<ParticleSystem>(); }

}  // namespace Engine
