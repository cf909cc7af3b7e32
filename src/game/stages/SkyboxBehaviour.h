#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/common/PlayerWeaponUpdateExtEvent.h"
#include "game/framework/OrderableEvent.h"

namespace Client {
class SceneMaterialConfig;
}

namespace Client::Stages {

// Sets the scene's sky to the "Skybox" material of the current element.
// The list does not wrap: it holds a sky for every element index.
class SkyboxBehaviour : public Engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerWeaponUpdate(Client::Players::PlayerWeaponUpdateExtEvent& data, Quarn::CustomEvent::EventOptions& options);
    void SetSky(int id);

    Engine::Ref<Client::SceneMaterialConfig> _sceneMaterialConfig;
    std::vector<Engine::Ref<Engine::Material>> _materials;
    Quarn::CustomEvent::OrderableEvent<Client::Players::PlayerWeaponUpdateExtEvent>* _playerWeaponUpdateEvent = nullptr;
};

}  // namespace Client::Stages
