/*
 * Registers what enemies look up when they wake, in a registry cleared first. The registry is
 * given pointers to this struct's own members, so it must stay in place while they are in use.
 */
#include "EnemyRunLinks.h"

#include <vector>

#include "game/framework/SceneLinkRegistrator.h"

EnemyRunLinks::EnemyRunLinks() {
    Quarn::SceneLinkRegistrator::ClearForTests();
    fire.damageMethod = "fireball";
    fire.saveKey = "skill-fireball";
    fire.experienceForOpen = 0;
    model.Init();
    model.LoadElements({Engine::Ref<Client::SkillConfig>(&fire)}, store);
    Quarn::SceneLinkRegistrator::AddLink(&model);
    Quarn::SceneLinkRegistrator::AddLink(&runFlags);
}

void EnemyRunLinks::AddMaterials(Engine::World& world) {
    auto* config = world.CreateObject("Materials")->AddComponent<Client::SceneMaterialConfig>();
    // Field aborts if the component lists no field of this name.
    Field<std::vector<Client::SceneMaterialConfig::MaterialsSlot>>(*config, "_materialsSlots") = {
        {"Enemy", {&look}}, {"EnemyIgnoreDamage", {&gray}}};
    Quarn::SceneLinkRegistrator::AddLink(config);
}
