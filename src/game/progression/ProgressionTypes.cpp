/*
 * Makes five progression types known to the engine's type registry and, separately, copies
 * progress values into a JSON report. The report takes its values from the linked objects at the
 * moment of the call and changes none of them.
 */
#include "game/progression/ProgressionTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/AnalyticsStarter.h"
#include "game/progression/AppInitStartup.h"
#include "game/progression/InitService.h"
#include "game/progression/LevelLoopSystem.h"
#include "game/progression/SkillConfig.h"

namespace Client {

void RegisterProgressionTypes() {
    Engine::TypeRegistry::Register<SkillConfig>();
    Engine::TypeRegistry::Register<LevelLoopSystem>();
    Engine::TypeRegistry::Register<InitService>();
    Engine::TypeRegistry::Register<AppInitStartup>();
    Engine::TypeRegistry::Register<AnalyticsStarter>();
}

// Each object is looked up on its own, so a missing link leaves out its keys and the others are
// still written.
void AddProgressionReport(Engine::World&, nlohmann::json& report) {
    using Quarn::SceneLinkRegistrator;
    if (auto* level = SceneLinkRegistrator::GetLink<IGameLevel>()) report["level"] = level->currentIndex();
    if (auto* money = SceneLinkRegistrator::GetLink<Money>()) report["money"] = money->amount();
    if (auto* model = SceneLinkRegistrator::GetLink<PlayerModel>()) {
        report["experience"] = model->openElementExperience();
        report["openElements"] = model->openSkillsCount();
    }
}

}  // namespace Client
