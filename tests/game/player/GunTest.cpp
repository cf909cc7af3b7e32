#include <vector>

#include "ShootingFixture.h"
#include "game/player/Gun.h"
#include "game/player/Projectile.h"

namespace {

using Client::Players::Weapons::Gun;
using Client::Weapons::Projectile;

constexpr float kFrame = 0.125f;
constexpr float kShotDelay = 0.25f;
constexpr float kRate = 0.5f;

// A projectile weapon on the rig: muzzle 6 below the camera, hands with a
// shot delay of 0.25 s, a flash effect, rate 0.5 s; projectiles that hit
// nothing. Frames of 0.125 s keep every wait exact.
struct GunTest : ShootingFixture {
    GunTest() {
        bullet->sceneObject().AddComponent<SharedObject>();
        Field<Engine::LayerMask>(*bullet, "_layerMask") = {0};
    }

    Engine::SceneObject* MakeGun(int capacity, float cooldown) {
        auto weapon = world.CreateDetached("Weapon");
        weapon->AddComponent<SharedObject>();
        auto* gun = weapon->AddComponent<Gun>();
        auto muzzle = world.CreateDetached("Muzzle");
        muzzle->transform().localPosition({0, -6, 0});
        muzzle->transform().localEulerAngles({0, 90, 0});
        auto flash = world.CreateDetached("Flash");
        flash->AddComponent<Engine::ParticleSystem>()->settings().playOnAwake = false;
        Field<Engine::Ref<Projectile>>(*gun, "_projectileTemplate") = bullet;
        Field<Engine::Ref<Engine::Transform>>(*gun, "_point") = &muzzle->transform();
        Field<Engine::Ref<Engine::ParticleSystem>>(*gun, "_flashFx") = flash->GetComponent<Engine::ParticleSystem>();
        Field<Engine::Ref<Client::Players::PlayerHandsView>>(*gun, "_playerHandsView") = Hands(*weapon, kShotDelay);
        Field<int>(*gun, "_clipCapacity") = capacity;
        Field<float>(*gun, "_clipCooldown") = cooldown;
        Field<float>(*gun, "_rateOfFire") = kRate;
        weapon->AddChild(std::move(muzzle));
        weapon->AddChild(std::move(flash));
        return world.Attach(std::move(weapon), rig);
    }
    std::vector<Projectile*> Shots() { return world.FindObjectsOfType<Projectile>(); }
    // Runs `seconds` of frames; the times at which projectiles appeared, from the first.
    std::vector<double> Releases(float seconds) {
        std::vector<double> times;
        for (size_t before = Shots().size(); seconds > 0; seconds -= kFrame) {
            world.Frame(kFrame);
            for (size_t now = Shots().size(); before < now; ++before) times.push_back(world.time().time);
        }
        for (size_t i = times.size(); i-- > 0;) times[i] -= times.front();
        return times;
    }

    std::unique_ptr<Engine::SceneObject> blueprint = world.CreateDetached("Fireball");
    Projectile* bullet = blueprint->AddComponent<Projectile>();
};

TEST_F(GunTest, AHeldFingerFiresClipsAtDelayPlusRatePlusAFrameWithAReloadPauseBetween) {
    MakeGun(3, 1.0f);
    Press();
    const double period = kShotDelay + kRate + kFrame;  // 0.875
    const double reload = period + 1.0;                 // the clip's last wait, then 1.0 of frame times
    EXPECT_EQ(Releases(8), (std::vector<double>{0, period, 2 * period, 2 * period + reload, 3 * period + reload,
                                                 4 * period + reload, 4 * period + 2 * reload}));
}

TEST_F(GunTest, AShotWhoseAnimationBeganIsReleasedAfterTheFingerLifts) {
    Engine::SceneObject* weapon = MakeGun(10, 1.0f);
    Press();
    world.Frame(kFrame);
    EXPECT_EQ(HandsState(*weapon), "shot");
    Release();
    EXPECT_EQ(Releases(3).size(), 1u);
    // The next shot waits for the finger.
    Press();
    EXPECT_EQ(Releases(1).size(), 1u);
}

TEST_F(GunTest, ShotsLeaveTheMuzzleTurnedLikeItAndAimAtWhatIsUnderTheFingerAtTheRelease) {
    // The ray from the centre meets this face at (0, 0, 8), 10 from the muzzle.
    Box("Ground", {0, 0, 8.5f}, {2, 2, 1}, GroundLayer);
    Box("FarGround", {40, 0, 150}, {4, 4, 1}, GroundLayer);  // beyond the 100-unit ray
    Engine::SceneObject* weapon = MakeGun(10, 1.0f);
    struct Case {
        glm::vec2 pointer;
        glm::vec3 after;  // where the shot is 0.5 s after its release
    };
    const Case cases[] = {
        {Centre, {0, 0, 8}},
        // Nothing within reach: along the line of sight at 20 per second, falling.
        {glm::vec2(camera->WorldToScreenPoint({40, 0, 150})), glm::vec3(0, -6, 0) + 10.0f * glm::normalize(glm::vec3(40, 0, 150)) +
                                                      glm::vec3(0, -5 * 0.01f * 0.01f * 1275, 0)},
    };
    for (const Case& c : cases) {
        Press({0, 0});
        world.Frame(kFrame);  // the shot begins; the finger moves during the delay and lifts
        Drag(c.pointer);
        Release();
        while (Shots().empty()) world.Frame(kFrame);
        Projectile* shot = Shots().front();
        EXPECT_NEAR(glm::distance(shot->transform().forward(), glm::vec3(1, 0, 0)), 0, 1e-4f);
        EXPECT_TRUE(weapon->Find("Flash")->GetComponent<Engine::ParticleSystem>()->isPlaying());
        Frames(50, 0.01f);
        EXPECT_LT(glm::distance(shot->transform().position(), c.after), 0.03f)
            << shot->transform().position().x << ", " << shot->transform().position().y << ", "
            << shot->transform().position().z;
        world.DestroyImmediate(&shot->sceneObject());
        Frames(10, kFrame);  // past the rate of fire
    }
}

TEST_F(GunTest, AnEmptyCapacityNeverFires) {
    // Without a pause the reload loop still gives the frame back.
    for (float cooldown : {1.0f, 0.0f}) {
        MakeGun(0, cooldown);
        Press();
        EXPECT_TRUE(Releases(3).empty()) << cooldown;
    }
}

TEST_F(GunTest, DeactivationEndsFiringAndReactivationRefillsTheClip) {
    Engine::SceneObject* weapon = MakeGun(2, 1.0f);
    Press();
    EXPECT_EQ(Releases(kShotDelay + kFrame).size(), 1u);
    weapon->SetActive(false);
    EXPECT_TRUE(Releases(3).empty());
    // A full clip again: two shots one period apart, no reload pause first.
    weapon->SetActive(true);
    std::vector<double> times = Releases(2);
    ASSERT_GE(times.size(), 2u);
    EXPECT_EQ(times[1], kShotDelay + kRate + kFrame);
}

}  // namespace
