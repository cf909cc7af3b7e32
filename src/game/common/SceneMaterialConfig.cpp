/*
 * Scans the slots in order and returns a reference, either into the component's own slots or to
 * one shared empty list, copying no materials.
 */
#include "game/common/SceneMaterialConfig.h"

namespace Client {

const std::vector<Engine::Ref<Engine::Material>>& SceneMaterialConfig::GetMaterialList(const std::string& name) const {
    static const std::vector<Engine::Ref<Engine::Material>> none;
    if (_materialsSlots.empty()) return none;
    for (const MaterialsSlot& slot : _materialsSlots)
        if (slot.name == name) return slot.materials;
    return _materialsSlots.front().materials;
}

}  // namespace Client
