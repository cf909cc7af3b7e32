#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/player/WeaponContainer.h"
#include "game/progression/SkillConfig.h"
#include "game/progression/SkillModel.h"
#include "support/AuthoredField.h"

// A player object with its injector and a weapon parent, a switched-on
// weapon container registered as the player's internal link, and a log of
// every PlayerWeaponUpdateExtEvent with what its receiver saw. Elements are
// added by name: each has a weapon template placed off the origin, an icon
// and the eye effect "eye-<name>".
struct WeaponFixture : ::testing::Test {
    using Event = Client::Players::PlayerWeaponUpdateExtEvent;
    struct Received {
        int id;
        int currentWeapon;
        std::vector<bool> active;  // the weapon objects' flags as the receiver saw them
    };

    WeaponFixture() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        Engine::SceneObject* player = world.CreateObject("Player");
        injector = player->AddComponent<SharedObject>();
        weapons = world.CreateObject("Weapons", &player->transform());
        TestSupport::AuthoredField<Engine::Ref<Engine::Transform>>(container, "_weaponParent") = &weapons->transform();
        injector->AddInterLink(&container);
        container.Awake(*injector);
        container.enabled(true);
        channel().Add(Quarn::CustomEvent::Bind<&WeaponFixture::OnWeaponUpdate>(this), 100);
    }
    ~WeaponFixture() override {
        channel().Del(Quarn::CustomEvent::Bind<&WeaponFixture::OnWeaponUpdate>(this), 100);
        Quarn::SceneLinkRegistrator::ClearForTests();
    }

    Quarn::CustomEvent::OrderableEvent<Event>& channel() { return injector->GetExternalEvent<Event>(); }

    void AddElement(const std::string& name) {
        auto& weapon = templates.emplace_back(world.CreateDetached(name + " weapon"));
        weapon->transform().localPosition({1, 2, 3});
        weapon->transform().localEulerAngles({0, 90, 0});
        auto& icon = icons.emplace_back(std::make_unique<Engine::Sprite>());
        auto& config = configs.emplace_back(std::make_unique<Client::SkillConfig>());
        config->weaponTemplate = weapon.get();
        config->sprite = icon.get();
        config->eyeFxName = "eye-" + name;
        models.emplace_back().Init(config.get());
        container.AddWeapon(models.back());
    }
    Engine::SceneObject& weapon(int i) { return *weapons->child(i); }
    std::vector<bool> activeWeapons() {
        std::vector<bool> flags;
        for (int i = 0; i < weapons->childCount(); ++i) flags.push_back(weapons->child(i)->activeSelf());
        return flags;
    }

    void OnWeaponUpdate(Event& event, Quarn::CustomEvent::EventOptions&) {
        received.push_back({event.id, container.currentWeapon(), activeWeapons()});
    }

    Engine::World world;
    SharedObject* injector = nullptr;
    Engine::SceneObject* weapons = nullptr;
    Client::Players::WeaponContainer container;
    std::vector<std::unique_ptr<Engine::SceneObject>> templates;
    std::vector<std::unique_ptr<Engine::Sprite>> icons;
    std::vector<std::unique_ptr<Client::SkillConfig>> configs;
    std::deque<Client::SkillModel> models;  // the container keeps their addresses
    std::vector<Received> received;
};
