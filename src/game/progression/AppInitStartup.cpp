/*
 * Looks up the level loader on awake and uses it on start.
 */
#include "game/progression/AppInitStartup.h"

#include "game/framework/IInjector.h"

namespace Client {

void AppInitStartup::Awake() { _levelLoader = GetComponent<IInjector>()->GetExternalLink<ILevelLoader>(); }

void AppInitStartup::Start() { _levelLoader->Reload(); }

}  // namespace Client
