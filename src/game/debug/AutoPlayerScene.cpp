/*
 * Answers which flow screen is up, how many hostages cheer and which crates are flying. Refresh
 * has to run before screen and savedHostages, which read only the references it stored;
 * CratesInFlight needs no such call and walks the scene's roots afresh each time.
 */
#include "game/debug/AutoPlayerScene.h"

#include "engine/core/World.h"
#include "game/enemies/BoxProjectile.h"
#include "game/enemies/Hostage.h"
#include "game/flow/Fail.h"
#include "game/flow/Lobby.h"
#include "game/flow/Run.h"
#include "game/flow/Win.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/stages/Stage.h"
#include "game/stages/StageHostageList.h"
#include "game/stages/StagesParent.h"

namespace Client::Debug {

namespace {
template <class T>
bool Shown(const Engine::Ref<T>& state) {
    return state && state->sceneObject().activeInHierarchy();
}
}  // namespace

void AutoPlayerScene::Refresh(Engine::World& world) {
    // The stored count starts at -1, so a first call that finds 0 or more loads does the search;
    // later calls return here until the count changes.
    if (world.sceneLoads() == _sceneLoads) return;
    _sceneLoads = world.sceneLoads();
    // Flow states are switched on and off, so the hidden ones are found too.
    _lobby = world.FindObjectOfType<Lobby>(true);
    _run = world.FindObjectOfType<Run>(true);
    _win = world.FindObjectOfType<Win>(true);
    _fail = world.FindObjectOfType<Fail>(true);
    _hostages.clear();
    auto* stages = Quarn::SceneLinkRegistrator::GetLink<Stages::StagesParent>();
    // A missing stage parent, stage or hostage list ends or skips its loop, leaving fewer hostages
    // to watch.
    for (int i = 0; stages && i < stages->Count(); ++i) {
        Stages::Stage* stage = stages->GetStage(i);
        auto* list = stage ? stage->GetComponent<Stages::StageHostageList>() : nullptr;
        for (int h = 0; list && h < list->Count(); ++h) _hostages.emplace_back(list->Get(h));
    }
}

AutoPlayerScene::Screen AutoPlayerScene::screen() const {
    if (Shown(_lobby)) return Screen::Lobby;
    if (Shown(_win)) return Screen::Win;
    if (Shown(_fail)) return Screen::Fail;
    if (Shown(_run)) return Screen::Run;
    return Screen::None;
}

int AutoPlayerScene::savedHostages() const {
    int saved = 0;
    for (const auto& hostage : _hostages)
        saved += hostage && hostage->state() == Characters::Hostages::Hostage::State::Happy;
    return saved;
}

std::vector<Enemies::BoxProjectile*> AutoPlayerScene::CratesInFlight(const Engine::World& world) {
    std::vector<Enemies::BoxProjectile*> crates;
    for (const auto& root : world.roots()) {
        // An inactive root is not in flight, even if its projectile still counts as alive.
        if (!root->activeSelf()) continue;
        auto* crate = root->GetComponent<Enemies::BoxProjectile>();
        if (crate && crate->isAlive()) crates.push_back(crate);
    }
    return crates;
}

}  // namespace Client::Debug
