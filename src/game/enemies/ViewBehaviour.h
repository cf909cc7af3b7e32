#pragma once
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
// the scene's "Enemy" material of that element, or its "EnemyIgnoreDamage"
// look when the element cannot hurt this enemy. On only while the enemy
// waits or attacks, so a corpse is never repainted.
class ViewBehaviour : public Quarn::Behaviour {
public:
    void Awake(IInjector& injector) override;

protected:
    void Enter() override;
    void Exit() override;

private:
    void OnPlayerWeaponUpdate(Client::Players::PlayerWeaponUpdateExtEvent& data, Quarn::CustomEvent::EventOptions& options);

    Engine::Ref<Engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    Engine::Ref<Client::SceneMaterialConfig> _sceneMaterialConfig;
    IgnoreDamageAbility* _ignoreDamageAbility = nullptr;  // held by the same enemy
    std::vector<Engine::Ref<Engine::Material>> _materials;
    std::vector<Engine::Ref<Engine::Material>> _ignoreDamageMaterials;
    Quarn::CustomEvent::OrderableEvent<Client::Players::PlayerWeaponUpdateExtEvent>* _playerWeaponUpdate = nullptr;
    Client::PlayerModel* _playerModel = nullptr;  // lives for the whole process
};

}  // namespace Client::Enemies
