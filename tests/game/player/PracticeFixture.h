#pragma once
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationTypes.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/effects/EffectsTypes.h"
#include "engine/mesh/MeshTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/services/RegisterServicesTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/enemies/HealthTypes.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/player/Player.h"
#include "game/player/PlayerBehavioursTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/player/ShootingTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/props/PropsTypes.h"
#include "game/stages/Stage.h"
#include "game/stages/StagesParent.h"
#include "game/stages/StagesTypes.h"
#include "game/ui/UiTypes.h"

// The game's content in a headless world, and the practice level's scene
// document to load, as it stands or changed by a test.
struct PracticeFixture : ::testing::Test {
    static constexpr float Frame = 1 / 64.0f;  // exact in binary, so a second is 64 frames

    static void SetUpTestSuite() {
        Engine::RegisterAnimationTypes();
        Engine::RegisterEffectsTypes();
        Engine::RegisterMeshTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterRenderTypes();
        Engine::RegisterServicesTypes();
        Engine::RegisterUiTypes();
        Quarn::RegisterFrameworkTypes();
        Client::RegisterProgressionTypes();
        Client::Stages::RegisterStagesTypes();
        Client::Characters::RegisterHealthTypes();
        Client::RegisterPropsTypes();
        Client::Ui::RegisterUiTypes();
        Client::Players::RegisterPlayerBehavioursTypes();
        Client::Players::RegisterShootingTypes();
        Client::Players::RegisterPlayerTypes();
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
