/*
 * Fires ten authored weapons and checks that each hits with the method its config names. A case
 * loads the skill config, compares its template with the one loaded by path and reads the shot out
 * of the component fields, then instantiates the weapon on the rig and presses at a fresh enemy.
 * The config's method has to match both the template and the first recorded hit. Two sets live
 * across the cases, so a projectile, strike or hands' state used twice fails at the second weapon.
 */
#include <set>

#include "ShootingFixture.h"
#include "engine/audio/mixer/SoundEmitter.h"
#include "engine/data/Content.h"
#include "game/player/Gun.h"
#include "game/player/Projectile.h"
#include "game/player/RemoteGun.h"
#include "game/player/Strike.h"
#include "game/progression/SkillConfig.h"
#include "game/runtime/GameRuntime.h"

namespace {

using Client::Players::Weapons::Gun;
using Client::Players::Weapons::RemoteGun;

// The authored weapons, copied onto the fixture's rig as the weapon
// container does, against an enemy straight ahead under the finger.
struct WeaponTemplatesTest : ShootingFixture {
    WeaponTemplatesTest() {
        Client::RegisterTypes();  // every type the shipped content may name
        content.Open(SPELLPATH_SOURCE_DIR "/content");
    }
    // What the weapon sends at its target (projectile or strike template) and with which method.
    struct Shot {
        const void* what = nullptr;
        std::string method;
        Engine::SceneObject* sounding = nullptr;  // the muzzle flash or cast effect
    };
    static Shot ShotOf(Engine::SceneObject& weapon) {
        // A gun keeps the damage method on its projectile template, a remote gun keeps it on
        // itself, so the two branches read it from different objects.
        if (auto* gun = weapon.GetComponent<Gun>()) {
            auto* projectile = Field<Engine::Ref<Client::Weapons::Projectile>>(*gun, "_projectileTemplate").get();
            auto* flash = Field<Engine::Ref<Engine::ParticleSystem>>(*gun, "_flashFx").get();
            return {projectile, projectile ? Field<std::string>(*projectile, "_damageMethod") : "",
                    flash ? &flash->sceneObject() : nullptr};
        }
        // Relies on the caller having asserted that exactly one of the two components is present.
        auto* remote = weapon.GetComponent<RemoteGun>();
        auto* cast = Field<Engine::Ref<Engine::ParticleSystem>>(*remote, "_castFx").get();
        return {Field<Engine::Ref<Client::Weapons::Strike>>(*remote, "_strikeTemplate").get(),
                Field<std::string>(*remote, "_damageMethod"), cast ? &cast->sceneObject() : nullptr};
    }
    // Bound before the constructor body runs, which is why the body can already open the content
    // through it.
    Engine::Content& content = world.System<Engine::Content>();
};

TEST_F(WeaponTemplatesTest, EachElementHasItsOwnWeaponThatHitsTheEnemyUnderTheFingerWithItsMethod) {
    const struct {
        const char* element;
        bool remote;
    } cases[] = {{"fireball", false}, {"ice", false},     {"shuriken", false}, {"wind", false},
                 {"lightning", true}, {"arrows", true},   {"bats", true},      {"black-hole", true},
                 {"spiders", true},   {"flying-swords", true}};
    std::set<const void*> shots;
    std::set<std::string> shotStates;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        auto* config = content.Load<Client::SkillConfig>(std::string("config/skills/") + c.element + ".json");
        Engine::SceneObject* weaponTemplate = config->weaponTemplate;
        // Compares addresses, not contents: the config's reference and the load by path have to
        // resolve to one template object.
        ASSERT_EQ(weaponTemplate, content.LoadTemplate(std::string("templates/weapons/") + c.element + ".json"));
        ASSERT_EQ(weaponTemplate->GetComponent<RemoteGun>() != nullptr, c.remote);
        ASSERT_EQ(weaponTemplate->GetComponent<Gun>() != nullptr, !c.remote);

        Shot shot = ShotOf(*weaponTemplate);
        ASSERT_NE(shot.what, nullptr);
        EXPECT_TRUE(shots.insert(shot.what).second) << "shares its projectile or strike";
        EXPECT_EQ(shot.method, config->damageMethod);
        ASSERT_NE(shot.sounding, nullptr);
        EXPECT_NE(shot.sounding->GetComponent<Engine::SoundEmitter>(), nullptr);
        auto* hands = weaponTemplate->GetComponentInChildren<Client::Players::PlayerHandsView>();
        // Refers into the template, not the instance, so it is still valid for the comparison
        // after firing.
        const std::string& state = Field<std::string>(*hands, "_shotName");
        EXPECT_TRUE(shotStates.insert(state).second) << "shares its hands' shot";

        HitRecorder* enemy = Target("Enemy", {0, 0, 10}, {2, 2, 2});
        Engine::SceneObject* weapon = world.Instantiate(*weaponTemplate, rig);
        Press();
        // Fifty steps of 0.02 s keep the finger down for one second, the time the weapon has to
        // score a hit.
        Frames(50, 0.02f);
        Release();
        EXPECT_EQ(weapon->Find("Hands")->GetComponent<Engine::Animator>()->currentStateName(), state);
        // Has to stop the test on failure, because front() on an empty list is undefined.
        ASSERT_FALSE(enemy->hits->empty());
        EXPECT_EQ(enemy->hits->front().method, config->damageMethod);
        world.Destroy(weapon);
        world.Destroy(&enemy->sceneObject());
        // Shots still in flight would otherwise carry over into the next case, whose enemy stands
        // in the same place.
        for (auto* flying : world.FindObjectsOfType<Client::Weapons::Projectile>()) world.Destroy(&flying->sceneObject());
        Frames(1, 0.02f);
    }
}

}  // namespace
