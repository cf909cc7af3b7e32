/*
 * Puts CharacterSlicer, the one type registered here, into the TypeRegistry.
 */
#include "engine/mesh/slicing/SlicingTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/mesh/slicing/CharacterSlicer.h"

namespace Engine {

void RegisterSlicingTypes() { TypeRegistry::Register<CharacterSlicer>(); }

}  // namespace Engine
