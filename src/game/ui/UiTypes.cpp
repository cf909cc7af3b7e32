#include "game/ui/UiTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/ui/ElementChooseSlot.h"
#include "game/ui/PlayerElementsChoosePopup.h"
#include "game/ui/ScrollView2.h"

namespace Client::Ui {

void RegisterUiTypes() {
    Engine::TypeRegistry::Register<ScrollView2>();
    Engine::TypeRegistry::Register<ElementChooseSlot>();
    Engine::TypeRegistry::Register<PlayerElementsChoosePopup>();
}

}  // namespace Client::Ui
