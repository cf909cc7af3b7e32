#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/common/PlayerWeaponUpdateExtEvent.h"
#include "game/framework/OrderableEvent.h"

namespace Engine {
class Renderer;
}

namespace Client {
class SceneMaterialConfig;
}

namespace Client::Stages {

// A floor piece that wears its slot's material of the current element. The
// slot's list wraps around: with fewer materials than elements, element i
// wears material i mod count.
class Platform : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override { v("_materialSlotName", _materialSlotName); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerWeaponUpdate(Client::Players::PlayerWeaponUpdateExtEvent& data, Quarn::CustomEvent::EventOptions& options);
    void SetMaterial(int id);

    std::string _materialSlotName = "Platform";
    Quarn::CustomEvent::OrderableEvent<Client::Players::PlayerWeaponUpdateExtEvent>* _playerWeaponUpdateEvent = nullptr;
    Engine::Ref<Client::SceneMaterialConfig> _sceneMaterialConfig;
    std::vector<Engine::Ref<Engine::Material>> _materials;
};

}  // namespace Client::Stages
