/*
 * Changes the world's sky when the player's weapon changes. Awake finds the material config and
 * the event through an injector above the object, OnEnable loads the sky list and subscribes, and
 * each event's id goes to SetSky as a direct list index. The sky belongs to the world's Graphics
 * system, so the last one set stays after this component is disabled.
 */
#include "game/stages/SkyboxBehaviour.h"

#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/framework/IInjector.h"

namespace Client::Stages {

namespace {
constexpr int WeaponUpdateOrder = 100;
}

// With no injector above, the list stays empty and no event is subscribed, so the sky is never
// touched.
void SkyboxBehaviour::Awake() {
    IInjector* injector = GetComponentInParent<IInjector>();
    if (!injector) return;
    _sceneMaterialConfig = injector->GetExternalLink<Client::SceneMaterialConfig>();
    _playerWeaponUpdateEvent = &injector->GetExternalEvent<Client::Players::PlayerWeaponUpdateExtEvent>();
}

void SkyboxBehaviour::OnEnable() {
    _materials = _sceneMaterialConfig ? _sceneMaterialConfig->GetMaterialList("Skybox")
                                      : std::vector<Engine::Ref<Engine::Material>>{};
    // The first sky is set before subscribing; an empty list makes this do nothing.
    SetSky(0);
    if (_playerWeaponUpdateEvent)
        _playerWeaponUpdateEvent->Add(Quarn::CustomEvent::Bind<&SkyboxBehaviour::OnPlayerWeaponUpdate>(this),
                                      WeaponUpdateOrder);
}

// Matches the Add in OnEnable by binding and order; change both together.
void SkyboxBehaviour::OnDisable() {
    if (_playerWeaponUpdateEvent)
        _playerWeaponUpdateEvent->Del(Quarn::CustomEvent::Bind<&SkyboxBehaviour::OnPlayerWeaponUpdate>(this),
                                      WeaponUpdateOrder);
}

void SkyboxBehaviour::OnPlayerWeaponUpdate(Client::Players::PlayerWeaponUpdateExtEvent& data,
                                           Quarn::CustomEvent::EventOptions&) {
    SetSky(data.id);
}

void SkyboxBehaviour::SetSky(int id) {
    // No wrap-around: an index the list lacks is a short sky list (the
    // validator reports it), and the sky stays as it is.
    if (id < 0 || static_cast<size_t>(id) >= _materials.size()) return;
    // The check above rules out negative ids before the cast to an unsigned index.
    world().System<Engine::Graphics>().skybox(_materials[static_cast<size_t>(id)].get());
}

}  // namespace Client::Stages
