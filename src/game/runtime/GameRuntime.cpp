/*
 * Joins the engine's and the game's modules into one runtime and keeps no state of its own. Type
 * registration is global, while world set-up and reporting act on the world they are given.
 * Content can only name registered types, so registration has to come before content is read, and
 * world set-up follows once the content is open. Each function just hands the work on to the
 * modules.
 */
#include "game/runtime/GameRuntime.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/mixer/AudioTypes.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/effects/EffectsTypes.h"
#include "engine/mesh/MeshTypes.h"
#include "engine/mesh/deformation/DeformationTypes.h"
#include "engine/mesh/slicing/SlicingTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/services/RegisterServicesTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/common/CommonTypes.h"
#include "game/debug/DebugTypes.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/HealthTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/framework/FrameworkTypes.h"
#include "game/player/PlayerBehavioursTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/player/ShootingTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/props/PropsTypes.h"
#include "game/stages/StagesTypes.h"
#include "game/ui/UiTypes.h"

namespace Client {

// The engine's modules go first, then the game's. A new module needs its own call here, or content
// files cannot name its types.
void RegisterTypes() {
    Engine::RegisterAnimationTypes();
    Engine::RegisterEffectsTypes();
    Engine::RegisterAudioTypes();
    Engine::RegisterMeshTypes();
    Engine::RegisterSlicingTypes();
    Engine::RegisterDeformationTypes();
    Engine::RegisterNavigationTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterServicesTypes();
    Engine::RegisterUiTypes();
    Quarn::RegisterFrameworkTypes();
    RegisterProgressionTypes();
    RegisterCommonTypes();
    Stages::RegisterStagesTypes();
    Characters::RegisterHealthTypes();
    Enemies::RegisterEnemiesTypes();
    RegisterPropsTypes();
    Players::RegisterPlayerBehavioursTypes();
    Players::RegisterPlayerTypes();
    Players::RegisterShootingTypes();
    Ui::RegisterUiTypes();
    RegisterFlowTypes();
    Debug::RegisterDebugTypes();
}

void SetUpWorld(Engine::World& world) {
    Engine::KeepFreedMemory();
    // The loaders are added to this world's own Content system, so a further world needs its own
    // call.
    Engine::AddRenderLoaders(world.System<Engine::Content>());
}

// The modules write in turn into the one json object passed by reference, so their field names
// have to differ from each other and from what the caller has already put there.
void AddReport(Engine::World& world, nlohmann::json& report) {
    AddProgressionReport(world, report);
    Players::AddPlayerReport(world, report);
    Enemies::AddEnemiesReport(world, report);
    AddFlowReport(world, report);
}

}  // namespace Client
