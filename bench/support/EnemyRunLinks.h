#pragma once
#include <cstdlib>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/storage/PreferenceStore.h"
#include "game/common/SceneMaterialConfig.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SharedData.h"
#include "game/progression/SkillConfig.h"

// An authored field of a component, reached through its field list (benches
// build scenes in code and set what content would set).
template <class T, class Owner>
T& Field(Owner& owner, const char* name) {
    Engine::FieldList list;
    owner.Fields(list);
    for (auto& [fieldName, field] : list.fields)
        if (std::string_view(fieldName) == name) return *static_cast<T*>(field.pointer);
    std::abort();
}

// What an enemy built in code wakes with: the link registry cleared, then the
// player model with fire as its one open element and the run flags registered;
// the enemy material slots on request. Declare it before the world, so it
// outlives the enemies that hold its pointers.
struct EnemyRunLinks {
    Client::SkillConfig fire;
    Engine::Material look, gray;
    Engine::PreferenceStore store{"/nonexistent/spellpath-bench-prefs.json"};
    Client::SharedData runFlags;
    Client::PlayerModel model;

    EnemyRunLinks();
    EnemyRunLinks(const EnemyRunLinks&) = delete;
    EnemyRunLinks& operator=(const EnemyRunLinks&) = delete;

    // A "Materials" object in `world` with the "Enemy" and "EnemyIgnoreDamage"
    // slots, registered.
    void AddMaterials(Engine::World& world);
};
