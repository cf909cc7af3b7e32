#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/progression/LevelLoopSystem.h"
#include "game/progression/Money.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SharedData.h"
#include "game/progression/SkillConfig.h"

namespace Engine {
class PreferenceStore;
}

namespace Client {

// Stands in the start-up scene and in every level scene. The first one
// enabled in the process restores the wallet, the skills model and the
// level counter from the preference store, starts the analytics services
// and registers the long-lived objects for the whole process; any one can
// also give its scene fresh run flags (`SharedData`) while it is enabled.
// Every loss of focus (quitting included) writes the progress back.
class InitService : public Engine::Component {
public:
    static constexpr int ExecutionOrder = -1000;
    static constexpr const char* MoneyKey = "money";
    static constexpr const char* PlayerModelKey = "player-model";

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void Fields(Engine::FieldVisitor& v) override;
    // The elements, by element index.
    const std::vector<Engine::Ref<SkillConfig>>& skillConfigs() const { return _skillConfigs; }

    // Test support only: forgets the one-time initialisation of the process.
    static void ResetForTests();

private:
    void MoneyInit(const Engine::PreferenceStore& store);
    void MoneySave(Engine::PreferenceStore& store);
    void PlayerModelInit(const Engine::PreferenceStore& store);
    void PlayerModelSave(Engine::PreferenceStore& store);
    void GameSharedDataInit();
    void GameSharedDataDispose();
    void LevelSystemInit();
    void GameAnalyticsInit();
    void AttributionInit();
    Engine::PreferenceStore& store() const;

    static bool _isInit;
    static std::unique_ptr<Money> _money;
    static std::unique_ptr<PlayerModel> _playerModel;

    bool _useSceneInstances = false;
    std::vector<Engine::Ref<SkillConfig>> _skillConfigs;
    std::unique_ptr<SharedData> _gameSharedData;
    Engine::Ref<LevelLoopSystem> _levelLoopSystem;
    Engine::Ref<Engine::SceneObject> _analyticsServiceTemplate;
    Engine::Ref<Engine::SceneObject> _attributionServiceTemplate;
};

}  // namespace Client
