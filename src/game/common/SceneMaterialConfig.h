#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Client {

// The level's materials by purpose ("Platform", "Skybox", and a pair per
// kind of character: "Enemy" and "EnemyIgnoreDamage", "Boss" and
// "BossIgnoreDamage"): each slot holds one material per element index.
// One per level scene, registered in the link registry.
class SceneMaterialConfig : public Engine::Component {
public:
    struct MaterialsSlot {
        std::string name;
        std::vector<Engine::Ref<Engine::Material>> materials;
        void Fields(Engine::FieldVisitor& v) {
            v("name", name);
            v("materials", materials);
        }
    };

    // The materials of the first slot named exactly `name`, else the first
    // slot's; an empty list when there is no slot (a content fault the
    // validator reports).
    const std::vector<Engine::Ref<Engine::Material>>& GetMaterialList(const std::string& name) const;
    const std::vector<MaterialsSlot>& materialsSlots() const { return _materialsSlots; }

    void Fields(Engine::FieldVisitor& v) override { v("_materialsSlots", _materialsSlots); }

private:
    std::vector<MaterialsSlot> _materialsSlots;
};

}  // namespace Client
