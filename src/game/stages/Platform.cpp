/*
 * Swaps the renderer's material whenever the player's weapon changes. Awake looks up the event and
 * the material config through an injector above the object, OnEnable fetches the list and
 * subscribes, and each event then passes its id to SetMaterial.
 */
#include "game/stages/Platform.h"

#include "engine/render/Renderer.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/framework/IInjector.h"

namespace Client::Stages {

namespace {
constexpr int WeaponUpdateOrder = 100;
}

// Without an injector both links stay empty; the material list is then empty too, and the piece
// keeps the look it has.
void Platform::Awake() {
    IInjector* injector = GetComponentInParent<IInjector>();
    if (!injector) return;
    _playerWeaponUpdateEvent = &injector->GetExternalEvent<Client::Players::PlayerWeaponUpdateExtEvent>();
    _sceneMaterialConfig = injector->GetExternalLink<Client::SceneMaterialConfig>();
}

void Platform::OnEnable() {
    _materials = _sceneMaterialConfig ? _sceneMaterialConfig->GetMaterialList(_materialSlotName)
                                      : std::vector<Engine::Ref<Engine::Material>>{};
    // Shows the first material until an event names another one.
    SetMaterial(0);
    if (_playerWeaponUpdateEvent)
        _playerWeaponUpdateEvent->Add(Quarn::CustomEvent::Bind<&Platform::OnPlayerWeaponUpdate>(this), WeaponUpdateOrder);
}

// Del is given the same binding and order as Add, so the two calls must be changed together.
void Platform::OnDisable() {
    if (_playerWeaponUpdateEvent)
        _playerWeaponUpdateEvent->Del(Quarn::CustomEvent::Bind<&Platform::OnPlayerWeaponUpdate>(this), WeaponUpdateOrder);
}

void Platform::OnPlayerWeaponUpdate(Client::Players::PlayerWeaponUpdateExtEvent& data,
                                    Quarn::CustomEvent::EventOptions&) {
    SetMaterial(data.id);
}

void Platform::SetMaterial(int id) {
    // An empty slot is a content fault the validator reports; the piece keeps its look.
    auto* renderer = GetComponent<Engine::Renderer>();
    if (_materials.empty() || !renderer || id < 0) return;
    // The remainder keeps the index in range: with 3 materials, id 4 wears material 1.
    renderer->sharedMaterial(_materials[static_cast<size_t>(id) % _materials.size()].get());
}

}  // namespace Client::Stages
