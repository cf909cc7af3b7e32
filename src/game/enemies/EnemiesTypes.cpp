/*
 * Ties the enemy code to the engine in two independent ways. One function hands the component and
 * behaviour classes to the type registry; the other reads the world and writes a summary of living
 * enemies, living hostages and kills into a JSON report, changing nothing in the world itself.
 */
#include "game/enemies/EnemiesTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "game/enemies/BossThrowerAi.h"
#include "game/enemies/BoxProjectile.h"
#include "game/enemies/CharacterIconsList.h"
#include "game/enemies/CharacterShield.h"
#include "game/enemies/DeathsShowroom.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFace.h"
#include "game/enemies/EnemyKills.h"
#include "game/enemies/EnemyView.h"
#include "game/enemies/DefaultAi.h"
#include "game/enemies/Hostage.h"

namespace Client::Enemies {

// A new class of this kind that is to be found through the registry needs its own line here.
void RegisterEnemiesTypes() {
    Engine::TypeRegistry::Register<Enemy>();
    Engine::TypeRegistry::Register<EnemyView>();
    Engine::TypeRegistry::Register<DeathsShowroom>();
    Engine::TypeRegistry::Register<EnemyFace>();
    Engine::TypeRegistry::Register<IgnoreDamageAbility>();
    Engine::TypeRegistry::Register<ViewBehaviour>();
    Engine::TypeRegistry::Register<Characters::CharacterShield>();
    Engine::TypeRegistry::Register<Characters::CharacterIconsList>();
    Engine::TypeRegistry::Register<DefaultAi>();
    Engine::TypeRegistry::Register<BossThrowerAi>();
    Engine::TypeRegistry::Register<BoxProjectile>();
    Engine::TypeRegistry::Register<Characters::Hostages::Hostage>();
}

void AddEnemiesReport(Engine::World& world, nlohmann::json& report) {
    // An enemy playing out its death is still an object in the world, so objects alone would
    // overcount: three enemies with one in a death state are reported as 2.
    int alive = 0;
    for (const Enemy* enemy : world.FindObjectsOfType<Enemy>())
        if (!Enemy::IsDeathState(enemy->state())) ++alive;
    report["enemies"] = alive;
    int hostages = 0;
    for (const Characters::Hostages::Hostage* hostage : world.FindObjectsOfType<Characters::Hostages::Hostage>())
        if (hostage->isAlive()) ++hostages;
    report["hostages"] = hostages;
    // Starts as an object rather than null, so "kills" is written as {} when the world has no
    // tally or nothing has died yet.
    nlohmann::json kills = nlohmann::json::object();
    if (const EnemyKills* tally = world.FindSystem<EnemyKills>())
        for (const auto& [state, count] : tally->kills()) kills[state] = count;
    report["kills"] = kills;
}

}  // namespace Client::Enemies
