#include "game/runtime/GameRuntime.h"

#include "engine/core/World.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/effects/EffectsTypes.h"
#include "engine/mesh/MeshTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/services/RegisterServicesTypes.h"
#include "engine/ui/UiTypes.h"

namespace Client {

void RegisterTypes() {
    Engine::RegisterAnimationTypes();
    Engine::RegisterEffectsTypes();
    Engine::RegisterMeshTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterServicesTypes();
    Engine::RegisterUiTypes();
}

void SetUpWorld(Engine::World&) {}

void AddReport(Engine::World&, nlohmann::json&) {}

}  // namespace Client
