#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/Behaviour.h"
#include "game/framework/OrderableEvent.h"
#include "game/common/PlayerWeaponUpdateExtEvent.h"

namespace Engine {
class Material;
class SkinnedMeshRenderer;
}  // namespace Engine

namespace Client {
class PlayerModel;
class SceneMaterialConfig;
}  // namespace Client

namespace Client::Enemies {

class IgnoreDamageAbility;

// Repaints the enemy's body whenever the player's held element changes:
// the material of that element from the scene's slot this character names
// ("Enemy" unless told), or from its ignore-damage slot ("EnemyIgnoreDamage"
// unless told) when the element cannot hurt this enemy. Each kind of
// character names its own slots, so the level's re-theming keeps its look.
// On only while the enemy waits or attacks, so a corpse is never repainted.
class ViewBehaviour : public Quarn::Behaviour {
public:
    void Awake(IInjector& injector) override;
    const std::string& materialSlotName() const { return _materialSlotName; }
    const std::string& ignoreDamageMaterialSlotName() const { return _ignoreDamageMaterialSlotName; }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Enter() override;
    void Exit() override;

private:
    void OnPlayerWeaponUpdate(Client::Players::PlayerWeaponUpdateExtEvent& data, Quarn::CustomEvent::EventOptions& options);

    std::string _materialSlotName = "Enemy";
    std::string _ignoreDamageMaterialSlotName = "EnemyIgnoreDamage";
    Engine::Ref<Engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    Engine::Ref<Client::SceneMaterialConfig> _sceneMaterialConfig;
    IgnoreDamageAbility* _ignoreDamageAbility = nullptr;  // held by the same enemy
    std::vector<Engine::Ref<Engine::Material>> _materials;
    std::vector<Engine::Ref<Engine::Material>> _ignoreDamageMaterials;
    Quarn::CustomEvent::OrderableEvent<Client::Players::PlayerWeaponUpdateExtEvent>* _playerWeaponUpdate = nullptr;
    Client::PlayerModel* _playerModel = nullptr;  // lives for the whole process
};

}  // namespace Client::Enemies
