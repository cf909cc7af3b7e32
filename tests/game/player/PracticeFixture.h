#pragma once
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/render/RenderTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/runtime/GameRuntime.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/player/Player.h"
#include "game/stages/Stage.h"
#include "game/stages/StagesParent.h"

// The game's content in a headless world, and the practice level's scene
// document to load, as it stands or changed by a test.
struct PracticeFixture : ::testing::Test {
    static constexpr float Frame = 1 / 64.0f;  // exact in binary, so a second is 64 frames

    static void SetUpTestSuite() {
        Client::RegisterTypes();  // every type the shipped content may name
    }

    PracticeFixture() {
        Quarn::SceneLinkRegistrator::ClearForTests();
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        Engine::AddRenderLoaders(content);
        std::ifstream file(content.FullPath("scenes/practice.scene.json"));
        scene = nlohmann::json::parse(file);
    }
    ~PracticeFixture() override {
        world.reset();
        Quarn::SceneLinkRegistrator::ClearForTests();
    }

    // Loads `scene` the way a level loads, and finds the player and its stages.
    void Load() {
        world->sceneReader([this](Engine::World&, const std::string& name) { return content.ReadSceneJson(scene, name); });
        world->LoadSceneNow("practice");
        player = world->FindObjectOfType<Client::Players::Player>();
        stages = world->FindObjectOfType<Client::Stages::StagesParent>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Frame(Frame);
    }
    Client::Stages::Stage& stage(int i) const { return *stages->GetStage(i); }
    Client::Players::Player::State state() const { return player->state(); }

    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    Engine::Content& content = world->System<Engine::Content>();
    nlohmann::json scene;
    Client::Players::Player* player = nullptr;
    Client::Stages::StagesParent* stages = nullptr;
};
