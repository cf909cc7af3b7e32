/*
 * Swaps the shared material of the enemy's renderer when the player's weapon event arrives. Awake
 * collects the links, Enter loads two material lists and subscribes, and Exit unsubscribes. In
 * between, OnPlayerWeaponUpdate asks the ignore-damage ability which list applies and takes the
 * entry at the skill's id, so both lists must be ordered by skill id.
 */
#include "game/enemies/ViewBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/enemies/IgnoreDamageAbility.h"
#include "game/framework/IInjector.h"
#include "game/progression/PlayerModel.h"

namespace Client::Enemies {

namespace {
constexpr int WeaponUpdateOrder = 100;
}

void ViewBehaviour::Fields(Engine::FieldVisitor& v) {
    v("_materialSlotName", _materialSlotName);
    v("_ignoreDamageMaterialSlotName", _ignoreDamageMaterialSlotName);
}

void ViewBehaviour::Awake(IInjector& injector) {
    _sceneMaterialConfig = injector.GetExternalLink<Client::SceneMaterialConfig>();
    _playerWeaponUpdate = &injector.GetExternalEvent<Client::Players::PlayerWeaponUpdateExtEvent>();
    _skinnedMeshRenderer = injector.GetInternalLink<Engine::SkinnedMeshRenderer>();
    _ignoreDamageAbility = injector.GetInternalLink<IgnoreDamageAbility>();
    _playerModel = injector.GetExternalLink<Client::PlayerModel>();
}

void ViewBehaviour::Enter() {
    if (_sceneMaterialConfig) {
        // Fetched only while empty: a filled list is kept through later Enter calls, while one
        // that came back empty is asked for again.
        if (_materials.empty()) _materials = _sceneMaterialConfig->GetMaterialList(_materialSlotName);
        if (_ignoreDamageMaterials.empty())
            _ignoreDamageMaterials = _sceneMaterialConfig->GetMaterialList(_ignoreDamageMaterialSlotName);
    }
    _playerWeaponUpdate->Add(Quarn::CustomEvent::Bind<&ViewBehaviour::OnPlayerWeaponUpdate>(this), WeaponUpdateOrder);
}

void ViewBehaviour::Exit() {
    // Passes the same binding and order as Enter did, to name the same subscription.
    _playerWeaponUpdate->Del(Quarn::CustomEvent::Bind<&ViewBehaviour::OnPlayerWeaponUpdate>(this), WeaponUpdateOrder);
}

void ViewBehaviour::OnPlayerWeaponUpdate(Client::Players::PlayerWeaponUpdateExtEvent& data,
                                         Quarn::CustomEvent::EventOptions&) {
    // An element or material the content lacks leaves the body as it is
    // (the validator reports short material slots).
    if (!_playerModel || data.id < 0 || data.id >= _playerModel->skillsCount()) return;
    const Client::SkillConfig* config = _playerModel->GetSkill(data.id).config();
    const bool ignored =
        _ignoreDamageAbility->NeedIgnoreDamage(config ? std::string_view(config->damageMethod) : std::string_view());
    const auto& looks = ignored ? _ignoreDamageMaterials : _materials;
    // The id was checked to be non-negative above, so the cast cannot wrap. With id 2 and an
    // ignored element, entry 2 of the ignore list is used; a list of two entries leaves the
    // material unchanged.
    const auto index = static_cast<size_t>(data.id);
    if (index < looks.size() && _skinnedMeshRenderer) _skinnedMeshRenderer->sharedMaterial(looks[index].get());
}

}  // namespace Client::Enemies
