/*
 * Loads each shipped level and checks that its scattered scenery has a mesh, a material and
 * placements, and that none of it is placed on a stage's floor. The fixture prepares the static
 * state, preferences and content loaders, then loads the scene named by the test parameter. The
 * test runs no frames: it first collects the floor rectangles in world space, then holds every
 * placement against every one of them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SceneryScatter.h"
#include "engine/storage/Preferences.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/InitService.h"
#include "game/runtime/GameRuntime.h"
#include "game/stages/Stage.h"
#include "support/ScopedEnv.h"
#include "support/ShippedLevels.h"
#include "support/TempFolder.h"

namespace Client {
namespace {

// Each shipped level's dressing: there, drawable, and clear of the stages'
// platforms where the player and the enemies stand.
class LevelDressingTest : public ::testing::TestWithParam<std::string> {
protected:
    // Declared first because dataHome reads its path. Destruction runs the other way, world first,
    // so the folder outlasts both.
    TempFolder folder;
    ScopedEnv dataHome{"XDG_DATA_HOME", folder.path().c_str()};
    Engine::World world;

    // Done once for the suite, before any scene is loaded, since scenes name their component
    // types.
    static void SetUpTestSuite() { Client::RegisterTypes(); }
    void SetUp() override {
        // Links and the init state are static, so what one level leaves behind would reach the
        // next.
        Quarn::SceneLinkRegistrator::ClearForTests();
        InitService::ResetForTests();
        world.System<Engine::Input>().screenSize({540, 960});
        Engine::Preferences::Open(world, folder / "prefs.json");
        auto& content = world.System<Engine::Content>();
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        // The render loaders must be in place before the scene is loaded, as it brings in meshes
        // and materials.
        Engine::AddRenderLoaders(content);
        world.LoadSceneNow(GetParam());
    }
    void TearDown() override {
        Quarn::SceneLinkRegistrator::ClearForTests();
        InitService::ResetForTests();
    }
};

TEST_P(LevelDressingTest, StandsOutsideEveryStagePlatform) {
    struct Rect {
        // The y of these vectors holds world z.
        glm::vec2 min, max;
    };
    std::vector<Rect> platforms;  // world x, z of each stage's floor pieces, with a metre to spare
    for (Stages::Stage* stage : world.FindObjectsOfType<Stages::Stage>())
        for (Engine::MeshRenderer* piece : stage->sceneObject().GetComponentsInChildren<Engine::MeshRenderer>()) {
            Engine::Mesh* mesh = piece->mesh();
            // A renderer without a mesh has no bounds to measure.
            if (!mesh) continue;
            const glm::mat4 m = piece->transform().localToWorldMatrix();
            glm::vec3 a = glm::vec3(m * glm::vec4(mesh->bounds().min(), 1));
            glm::vec3 b = glm::vec3(m * glm::vec4(mesh->bounds().max(), 1));
            // A turned piece can swap its corners, so they are sorted again: local x from -1 to 3
            // becomes 1 to -3 after a half turn, is sorted to -3 to 1, and with the spare metre
            // covers -4 to 2.
            platforms.push_back({glm::vec2(glm::min(a.x, b.x), glm::min(a.z, b.z)) - 1.0f,
                                 glm::vec2(glm::max(a.x, b.x), glm::max(a.z, b.z)) + 1.0f});
        }
    // Without any floor the checks below would pass without testing anything.
    ASSERT_FALSE(platforms.empty());

    std::vector<Engine::SceneryScatter*> scatters = world.FindObjectsOfType<Engine::SceneryScatter>();
    ASSERT_GE(scatters.size(), 3u) << "a level without its surroundings";
    for (Engine::SceneryScatter* scatter : scatters) {
        const std::string& name = scatter->sceneObject().name();
        EXPECT_NE(scatter->mesh(), nullptr) << name;
        EXPECT_NE(scatter->sharedMaterial(), nullptr) << name;
        EXPECT_FALSE(scatter->placements().empty()) << name;
        const glm::mat4 toWorld = scatter->transform().localToWorldMatrix();
        for (const glm::mat4& placement : scatter->placements()) {
            // The fourth column of a placement matrix is its position, with w = 1, so toWorld
            // applies its own translation too. Only this point is tested, not the extent of the
            // mesh around it.
            glm::vec3 p = glm::vec3(toWorld * placement[3]);
            for (const Rect& r : platforms)
                EXPECT_FALSE(p.x > r.min.x && p.x < r.max.x && p.z > r.min.y && p.z < r.max.y)
                    << name << " at " << p.x << ", " << p.z;
        }
    }
}

// Makes one test per level, so a failure names the level by its parameter.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelDressingTest, ::testing::ValuesIn(ShippedLevels()));

}  // namespace
}  // namespace Client
