#include "ShootingFixture.h"
#include "engine/data/Content.h"
#include "engine/render/RenderTypes.h"
#include "game/runtime/GameRuntime.h"
#include "game/player/Projectile.h"

namespace {

// The authored weapons, copied onto the fixture's rig as the weapon
// container does, against an enemy straight ahead under the finger.
struct WeaponTemplatesTest : ShootingFixture {
    WeaponTemplatesTest() {
        Client::RegisterTypes();  // every type the shipped content may name
        content.Open(SPELLPATH_SOURCE_DIR "/content");
    }
    Engine::Content& content = world.System<Engine::Content>();
};

TEST_F(WeaponTemplatesTest, EachWeaponHitsTheEnemyUnderTheFingerWithItsElement) {
    const struct {
        const char* weapon;
        const char* method;
    } cases[] = {{"templates/weapons/fireball.json", "fireball"}, {"templates/weapons/lightning.json", "lightning"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        HitRecorder* enemy = Target("Enemy", {0, 0, 10}, {2, 2, 2});
        Engine::SceneObject* weapon = world.Instantiate(*content.LoadTemplate(c.weapon), rig);
        Press();
        Frames(50, 0.02f);
        Release();
        ASSERT_FALSE(enemy->hits->empty());
        EXPECT_EQ(enemy->hits->front().method, c.method);
        world.Destroy(weapon);
        world.Destroy(&enemy->sceneObject());
        for (auto* shot : world.FindObjectsOfType<Client::Weapons::Projectile>()) world.Destroy(&shot->sceneObject());
        Frames(1, 0.02f);
    }
}

}  // namespace
