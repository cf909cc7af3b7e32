#pragma once
#include "engine/core/Component.h"
#include "game/progression/ILevelLoader.h"

namespace Client {

// Stands in the start-up scene next to a SharedObject; on its first frame it
// loads the level scene of the stored level counter.
class AppInitStartup : public Engine::Component {
public:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<ILevelLoader> _levelLoader;
};

}  // namespace Client
