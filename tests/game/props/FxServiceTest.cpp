/*
 * Plays effects by name and spawns shatter copies through FxService, in a scene built from JSON.
 * Named effects are objects already in the scene: world effects are children of the service and
 * are moved to the requested point, while interface effects belong to a separate collection and
 * stay where they are. Shatters are copies of templates, bound to a body's mesh and removed after
 * ten seconds. The tests step time with Run, look effects up by path and count copies among the
 * world's roots.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/effects/EffectsTypes.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/props/FxService.h"
#include "game/props/PropsTypes.h"

namespace {

using Client::Services::FxService;
using Engine::ParticleSystem;

// A service with two world effects (one with a child effect) and an
// interface collection with one effect; none of them plays on its own.
nlohmann::json ServiceScene(const std::string& fireTemplate) {
    // Builds the JSON of one effect object; the children argument lets effects nest. With
    // playOnAwake off, an effect found playing was started by the service.
    auto effect = [](const char* name, nlohmann::json children = nlohmann::json::array()) {
        return nlohmann::json{{"name", name},
                              {"components", {{{"type", "Engine::ParticleSystem"}, {"playOnAwake", false}}}},
                              {"children", children}};
    };
    // The "ui" reference of the service points to the root "Eyes", which carries that id. The fire
    // template is a parameter so that a test can swap in one without children.
    return {{"objects",
             {{{"name", "Fx"},
               {"components",
                {{{"type", "Client::Services::FxService"},
                  {"_uiFxCollection", {{"ref", "ui"}}},
                  {"_iceShatterFx", {{"asset", "templates/ice-shatter.json"}}},
                  {"_fireShatterFx", {{"asset", fireTemplate}}}}}},
               {"children", {effect("Impact", nlohmann::json::array({effect("Sparks")})), effect("SplatEnemy")}}},
              {{"name", "Eyes"}, {"id", "ui"}, {"children", {effect("EyeFire")}}}}}};
}

struct FxServiceTest : ::testing::Test {
    Engine::World world;
    Engine::Content& content = world.System<Engine::Content>();
    FxService* service = nullptr;
    Engine::SkinnedMeshRenderer* body = world.CreateObject("Body")->AddComponent<Engine::SkinnedMeshRenderer>();

    // Types are registered before Load, because the scene JSON names its components by type.
    FxServiceTest() {
        Engine::RegisterEffectsTypes();
        Engine::RegisterRenderTypes();
        Client::RegisterPropsTypes();
        content.Open(SPELLPATH_SOURCE_DIR "/tests/fixtures/props");
        Load("templates/fire-shatter.json");
    }
    // May be called again in a test. The earlier scene stays in the world, so the last service
    // found is taken as the one just loaded.
    void Load(const std::string& fireTemplate) {
        for (auto& root : content.ReadSceneJson(ServiceScene(fireTemplate), "fx.scene.json"))
            world.Attach(std::move(root));
        service = world.FindObjectsOfType<FxService>().back();
    }
    // The path runs from a root down through child names, as in "Fx/Impact/Sparks". It must exist,
    // since the result of Find is used at once.
    ParticleSystem* Effect(const std::string& path) {
        return world.Find(path)->GetComponent<ParticleSystem>();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. A product such as 6.9 * 10 may fall just
        // under 69 in floating point, and plain truncation would then lose a frame.
        for (int frames = static_cast<int>(seconds * 10 + 0.5f); frames > 0; --frames) world.Frame(0.1f);
    }
    size_t Copies(const std::string& name) {
        size_t count = 0;
        // Looks at roots alone, where shatter copies live; each name comparison adds 0 or 1.
        for (const auto& root : world.roots()) count += root->name() == name;
        return count;
    }
};

TEST_F(FxServiceTest, WorldEffectsMoveAndPlayWithTheirChildren) {
    Engine::Log::Capture log;
    service->PlayWorld("Impact", {1, 2, 3});
    EXPECT_TRUE(Effect("Fx/Impact")->isPlaying());
    EXPECT_TRUE(Effect("Fx/Impact/Sparks")->isPlaying());
    EXPECT_FALSE(Effect("Fx/SplatEnemy")->isPlaying());
    EXPECT_EQ(world.Find("Fx/Impact")->transform().position(), glm::vec3(1, 2, 3));

    // One instance per name: the second request moves the same one.
    service->PlayWorld("Impact", {4, 5, 6});
    EXPECT_EQ(world.Find("Fx/Impact")->transform().position(), glm::vec3(4, 5, 6));
    // Still the two authored children, Impact and SplatEnemy, so playing twice made no copy.
    EXPECT_EQ(service->sceneObject().childCount(), 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FxServiceTest, EmptyAndUnknownNames) {
    Engine::Log::Capture log;
    // Compared at the end to show that none of the failed requests created an object.
    const size_t objects = world.objectCount();
    // An empty name is a silent request for nothing, unlike an unknown one, which logs a warning.
    service->PlayWorld("", {1, 1, 1});
    EXPECT_TRUE(log.lines().empty());
    // Sparks exists, but one level down under Impact. The lookup covers the service's own
    // children, so the name counts as unknown and the effect is neither moved nor started.
    service->PlayWorld("Sparks", {1, 1, 1});  // not a direct child
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].message, "FxService.Play(notFoundFx=Sparks)");
    EXPECT_FALSE(Effect("Fx/Impact/Sparks")->isPlaying());
    EXPECT_EQ(world.Find("Fx/Impact/Sparks")->transform().position(), glm::vec3(0));

    service->PlayUi("EyeIce");
    // The count stays at the one warning from PlayWorld: an unknown interface name is ignored
    // without a message.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(FxServiceTest, InterfaceEffectsPlayInPlace) {
    // Placed away from the origin, so that a reset of the position by PlayUi would show.
    world.Find("Eyes/EyeFire")->transform().position({7, 8, 9});
    service->PlayUi("EyeFire");
    EXPECT_TRUE(Effect("Eyes/EyeFire")->isPlaying());
    EXPECT_EQ(world.Find("Eyes/EyeFire")->transform().position(), glm::vec3(7, 8, 9));
    service->PlayUi("Impact");  // world effects are not interface effects
    EXPECT_FALSE(Effect("Fx/Impact")->isPlaying());
}

TEST_F(FxServiceTest, IceShattersAreBoundCopiesRemovedTenSecondsAfterEachCreation) {
    // One copy is made at the start of each second, which gives the three copies different ages
    // and lets their removals be told apart.
    for (int i = 0; i < 3; ++i) {
        service->PlayIceShatterFx({float(i), 0, 0}, body);
        Run(1);
    }
    ASSERT_EQ(Copies("IceShatter"), 3u);
    for (const auto& root : world.roots()) {
        // The other roots, such as Fx, Eyes and Body, are not copies and are passed over.
        if (root->name() != "IceShatter") continue;
        EXPECT_EQ(root->transform().rotation(), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(root->transform().parent(), nullptr);
        // For ice, both the root's effect and that of its first child must emit from the body's
        // mesh; fire leaves its root unbound.
        for (ParticleSystem* effect : {root->GetComponent<ParticleSystem>(),
                                       root->child(0)->GetComponent<ParticleSystem>()}) {
            EXPECT_TRUE(effect->isPlaying()) << "the template plays on creation";
            EXPECT_EQ(effect->settings().shape.type, Engine::ParticleShapeType::MeshSurface);
            EXPECT_EQ(effect->settings().shape.mesh.get(), body);
        }
    }
    // Created at 0, 1 and 2 s; now 3 s have passed.
    Run(6.9f);
    EXPECT_EQ(Copies("IceShatter"), 3u);
    Run(0.2f);
    EXPECT_EQ(Copies("IceShatter"), 2u);
    Run(2);
    EXPECT_EQ(Copies("IceShatter"), 0u);
}

TEST_F(FxServiceTest, FireShattersBindEveryChildButNotTheRoot) {
    service->PlayFireShatterFx({0, 1, 0}, body);
    Engine::SceneObject* copy = world.Find("FireShatter");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), glm::vec3(0, 1, 0));
    // The root keeps a shape other than the mesh surface, while the loop below finds the body in
    // the shape of each child.
    EXPECT_NE(copy->GetComponent<ParticleSystem>()->settings().shape.type, Engine::ParticleShapeType::MeshSurface);
    for (int i = 0; i < copy->childCount(); ++i)
        EXPECT_EQ(copy->child(i)->GetComponent<ParticleSystem>()->settings().shape.mesh.get(), body);
    Run(10.1f);
    EXPECT_EQ(world.Find("FireShatter"), nullptr);
}

TEST_F(FxServiceTest, AFireShatterWithoutChildrenIsStillRemoved) {
    // Loads a second scene whose fire template is the bare one, and service now points to that
    // scene's service.
    Load("templates/bare-shatter.json");
    service->PlayFireShatterFx({0, 0, 0}, body);
    ASSERT_EQ(Copies("BareShatter"), 1u);
    Run(10.1f);
    // With no child to bind, the copy must still get its timed removal, so the removal cannot hang
    // on the binding of children.
    EXPECT_EQ(Copies("BareShatter"), 0u);
}

}  // namespace
