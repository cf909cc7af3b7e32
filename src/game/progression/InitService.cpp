/*
 * Restores saved progress once per process and publishes the long-lived objects as scene links.
 * The flag and the two models are static, so a later instance skips the set-up yet saves the same
 * models when focus is lost. The run flags are the exception: each instance that uses them makes
 * its own on enable and withdraws the link on disable.
 */
#include "game/progression/InitService.h"

#include "engine/core/World.h"
#include "engine/services/GameAnalyticsService.h"
#include "engine/storage/Preferences.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/SavedJson.h"

namespace Client {

using Quarn::SceneLinkRegistrator;

bool InitService::_isInit = false;
std::unique_ptr<Money> InitService::_money;
std::unique_ptr<PlayerModel> InitService::_playerModel;

void InitService::OnEnable() {
    if (!_isInit) {
        // Set before the steps below, so an instance enabled while they run does not start them a
        // second time.
        _isInit = true;
        const Engine::PreferenceStore& saved = store();
        MoneyInit(saved);
        PlayerModelInit(saved);
        LevelSystemInit();
        GameAnalyticsInit();
        AttributionInit();
    }
    if (_useSceneInstances) GameSharedDataInit();
}

void InitService::OnDisable() {
    if (_useSceneInstances) GameSharedDataDispose();
}

void InitService::OnApplicationFocus(bool focused) {
    if (focused) return;
    Engine::PreferenceStore& saved = store();
    PlayerModelSave(saved);
    MoneySave(saved);
    // Comes last so that it covers what both calls have just put into the store. The level counter
    // is covered too, since LevelLoopSystem sets it there without a Save of its own.
    saved.Save();
}

void InitService::Fields(Engine::FieldVisitor& v) {
    v("_useSceneInstances", _useSceneInstances);
    v("_skillConfigs", _skillConfigs);
    v("_levelLoopSystem", _levelLoopSystem);
    v("_analyticsServiceTemplate", _analyticsServiceTemplate);
    v("_attributionServiceTemplate", _attributionServiceTemplate);
}

void InitService::ResetForTests() {
    _isInit = false;
    _money.reset();
    _playerModel.reset();
}

void InitService::MoneyInit(const Engine::PreferenceStore& saved) {
    _money = std::make_unique<Money>(0);
    // A first run has no stored amount and starts with 0.
    _money->amount(saved.GetInt(MoneyKey, 0));
    SceneLinkRegistrator::AddLink(_money.get());
}

void InitService::MoneySave(Engine::PreferenceStore& saved) { saved.SetInt(MoneyKey, _money->amount()); }

void InitService::PlayerModelInit(const Engine::PreferenceStore& saved) {
    _playerModel = std::make_unique<PlayerModel>();
    SavedJson::Read(saved, PlayerModelKey, *_playerModel);
    _playerModel->Init();
    _playerModel->LoadElements(_skillConfigs, saved);
    // Added only after the read, Init and the loading of the elements, so whoever looks the model
    // up finds it filled.
    SceneLinkRegistrator::AddLink(_playerModel.get());
}

void InitService::PlayerModelSave(Engine::PreferenceStore& saved) {
    SavedJson::Write(saved, PlayerModelKey, *_playerModel);
    _playerModel->SaveElements(saved);
}

void InitService::GameSharedDataInit() {
    _gameSharedData = std::make_unique<SharedData>();
    SceneLinkRegistrator::AddLink(_gameSharedData.get());
}

// Only the link goes here; the object itself lives until the next enable replaces it or this
// component is destroyed.
void InitService::GameSharedDataDispose() { SceneLinkRegistrator::DelLink(_gameSharedData.get()); }

void InitService::LevelSystemInit() {
    // The copy's enable step reads the stored level counter.
    LevelLoopSystem* loop = world().Instantiate(*_levelLoopSystem);
    // The loop is made and linked once per process, so it has to outlive the scene it was made in;
    // no later scene makes another.
    world().DontDestroyOnLoad(&loop->sceneObject());
    SceneLinkRegistrator::AddLink(loop);
}

void InitService::GameAnalyticsInit() {
    world().DontDestroyOnLoad(world().Instantiate(*_analyticsServiceTemplate));
    Engine::GameAnalyticsService::Initialize();
}

void InitService::AttributionInit() { world().DontDestroyOnLoad(world().Instantiate(*_attributionServiceTemplate)); }

Engine::PreferenceStore& InitService::store() const { return world().System<Engine::Preferences>().store(); }

}  // namespace Client
