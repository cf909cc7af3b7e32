/*
 * Checks the remote gun's timing and its choice of target by pressing a simulated finger and
 * stepping the world. A press finds a target through the rig's ray caster, the hands play the
 * shot, and the damage lands after the delay; while the finger stays down, the cycle repeats after
 * the cool-down. Hits are read from the recorder's log, and the outcome of an attempt from the
 * state of the hands.
 */
#include <vector>

#include "ShootingFixture.h"
#include "game/player/RemoteGun.h"
#include "game/player/Strike.h"

namespace {

using Client::Players::Weapons::RemoteGun;

// This and the two durations below are powers of two, so their sums are exact and hit times can be
// compared for equality.
constexpr float kFrame = 0.125f;
constexpr float kShotDelay = 0.25f;
constexpr float kCooldown = 1.0f;

// A lightning weapon on the rig (delay 0.25 s, cool-down 1.0 s) and an
// enemy straight ahead under the finger, its handler on its parent.
struct RemoteGunTest : ShootingFixture {
    RemoteGunTest() {
        auto made = world.CreateDetached("Weapon");
        made->AddComponent<SharedObject>();
        auto* gun = made->AddComponent<RemoteGun>();
        Field<float>(*gun, "_cooldownDuration") = kCooldown;
        Field<std::string>(*gun, "_damageMethod") = "lightning";
        Field<Engine::Ref<Client::Players::PlayerHandsView>>(*gun, "_playerHandView") = Hands(*made, kShotDelay);
        weapon = world.Attach(std::move(made), rig);
    }
    // Times of the hits, from the first.
    std::vector<double> HitTimes() {
        std::vector<double> times;
        // The first hit is read inside the loop, so an empty log gives an empty list.
        for (const auto& hit : *enemy->hits) times.push_back(hit.time - enemy->hits->front().time);
        return times;
    }

    HitRecorder* enemy = Target("Enemy", {0, 0, 10}, {2, 2, 2});
    Engine::SceneObject* weapon = nullptr;
};

TEST_F(RemoteGunTest, AHeldFingerStrikesAfterTheDelayAndAgainAfterCooldownFrameAndDelay) {
    Press();
    world.Frame(kFrame);
    EXPECT_EQ(HandsState(*weapon), "shot");
    EXPECT_TRUE(enemy->hits->empty());
    Frames(2, kFrame);
    ASSERT_EQ(enemy->hits->size(), 1u);
    EXPECT_EQ(enemy->hits->front().damage, 1);
    EXPECT_EQ(enemy->hits->front().method, "lightning");
    Frames(24, kFrame);
    // 1.0 + 0.125 + 0.25 = 1.375 s, so the 3 s of the 24 frames hold hits at 1.375 and 2.75 but
    // not the one at 4.125.
    const double period = kCooldown + kFrame + kShotDelay;
    EXPECT_EQ(HitTimes(), (std::vector<double>{0, period, 2 * period}));
}

TEST_F(RemoteGunTest, TheTargetChosenBeforeTheDelayIsStruckWhereverTheFingerGoes) {
    Press();
    world.Frame(kFrame);
    Drag({0, 0});
    // These 2 s are longer than the 1.375 s between shots, so the single hit also shows that the
    // next shot looks for a target anew.
    Frames(16, kFrame);
    EXPECT_EQ(enemy->hits->size(), 1u);
}

TEST_F(RemoteGunTest, ATargetDestroyedDuringTheDelayIsNotStruck) {
    // Shares the log, because `enemy` dangles once its object is destroyed.
    auto hits = enemy->hits;
    Press();
    world.Frame(kFrame);
    world.Destroy(&enemy->sceneObject());
    Frames(4, kFrame);
    EXPECT_TRUE(hits->empty());
}

TEST_F(RemoteGunTest, ARefusingTargetMakesTheHandsFailAndTakesNoHit) {
    enemy->canTake = false;
    Press();
    Frames(12, kFrame);
    EXPECT_EQ(HandsState(*weapon), "fail");
    EXPECT_TRUE(enemy->hits->empty());
}

TEST_F(RemoteGunTest, OnlyAHandlerOnTheEnemyLayersWithinReachIsStruck) {
    struct Case {
        const char* what;
        float enemyZ;
        int blockerLayer;  // of a box without handler at z = 5, or -1
        bool struck;
    };
    const Case cases[] = {
        {"beyond the 100-unit ray", 105, -1, false},
        {"behind an enemy-layer part without handler", 10, EnemyLayer, false},
        {"behind the ground, which remote guns see through", 10, GroundLayer, true},
    };
    // The cases move just the box; the object with the handler stays at the origin.
    Engine::Transform& enemyPart = *enemy->transform().GetChild(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemyPart.position({0, 0, c.enemyZ});
        Engine::SceneObject* blocker = c.blockerLayer < 0 ? nullptr : Box("Blocker", {0, 0, 5}, {2, 2, 0.5f}, c.blockerLayer);
        size_t before = enemy->hits->size();
        Press();
        // 0.5 s covers the 0.25 s delay but is too short for a second shot.
        Frames(4, kFrame);
        EXPECT_EQ(enemy->hits->size() - before, c.struck ? 1u : 0u);
        // Finding no target leaves the hands idle; a target that refuses makes them fail instead.
        EXPECT_EQ(HandsState(*weapon), c.struck ? "shot" : "idle");
        // The finger goes up before the blocker is removed, or the enemy behind it could be shot
        // at.
        Release();
        if (blocker) world.Destroy(blocker);
        Frames(12, kFrame);  // past any cool-down
        weapon->Find("Hands")->GetComponent<Engine::Animator>()->Play("idle");
    }
}

TEST_F(RemoteGunTest, AStrikeShowsAtTheTargetFromTheShotAndLandsOnceWithTheHit) {
    // A strike template: its impact flash waits to be played, and it lasts 2 s.
    auto made = world.CreateDetached("Strike");
    auto impact = world.CreateDetached("Impact");
    auto* flash = impact->AddComponent<Engine::ParticleSystem>();
    flash->settings().playOnAwake = false;
    made->AddChild(std::move(impact));
    auto* strikeTemplate = made->AddComponent<Client::Weapons::Strike>();
    Field<Engine::Ref<Engine::ParticleSystem>>(*strikeTemplate, "_impactFx") = flash;
    Field<float>(*strikeTemplate, "_lifetime") = 2.0f;
    Field<Engine::Ref<Client::Weapons::Strike>>(*weapon->GetComponent<RemoteGun>(), "_strikeTemplate") = strikeTemplate;
    enemy->transform().position({0.5f, 0, 2});  // its body part moves along, still under the finger

    Press();
    world.Frame(kFrame);
    Release();
    auto strikes = world.FindObjectsOfType<Client::Weapons::Strike>();
    ASSERT_EQ(strikes.size(), 1u);
    Engine::Transform& strike = strikes.front()->transform();
    // The strike stands at the handler's object, (0.5, 0, 2), not at the box the ray meets, which
    // is centred at z = 12.
    EXPECT_EQ(strike.position(), enemy->transform().position());
    EXPECT_NEAR(glm::dot(strike.forward(), glm::normalize(glm::vec3(0.5f, 0, 2))), 1.0f, 1e-4f);
    auto* landed = strike.sceneObject().Find("Impact")->GetComponent<Engine::ParticleSystem>();
    EXPECT_FALSE(landed->isPlaying());

    Frames(2, kFrame);
    ASSERT_EQ(enemy->hits->size(), 1u);
    EXPECT_EQ(enemy->hits->front().method, "lightning");
    EXPECT_TRUE(landed->isPlaying());

    // Another 2 s after the hit outlast the strike's lifetime, and with the finger up no second
    // hit may come.
    Frames(16, kFrame);
    EXPECT_EQ(enemy->hits->size(), 1u);
    EXPECT_TRUE(world.FindObjectsOfType<Client::Weapons::Strike>().empty());
}

}  // namespace
