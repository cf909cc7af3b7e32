/*
 * Enters the interface components in the engine's type registry, so that content can use them.
 * Cooperating types are listed one by one: the coin collector and the flights it listens to, the
 * upgrade popup and the view it fills. A new component needs its own entry.
 */
#include "game/ui/UiTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/ui/CoinParticlesCollector.h"
#include "game/ui/CoinPartilces.h"
#include "game/ui/ElementChooseSlot.h"
#include "game/ui/PlayerElementsChoosePopup.h"
#include "game/ui/PlayerElementsUpgradePopup.h"
#include "game/ui/ScrollView2.h"
#include "game/ui/UpgradeSkillsPopup.h"
#include "game/ui/WinScreen.h"

namespace Client::Ui {

void RegisterUiTypes() {
    Engine::TypeRegistry::Register<ScrollView2>();
    Engine::TypeRegistry::Register<ElementChooseSlot>();
    Engine::TypeRegistry::Register<PlayerElementsChoosePopup>();
    Engine::TypeRegistry::Register<CoinPartilces>();
    Engine::TypeRegistry::Register<CoinParticlesCollector>();
    Engine::TypeRegistry::Register<WinScreen>();
    Engine::TypeRegistry::Register<PlayerElementsUpgradePopup>();
    Engine::TypeRegistry::Register<UpgradeSkillsPopup>();
}

}  // namespace Client::Ui
