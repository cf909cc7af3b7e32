/*
 * Kills enemies by the name of an attack and follows what each death does to them: when the object
 * goes, and what becomes of its bodies, materials, cut pieces and look points. TakeDamage starts a
 * death and the world's frames carry it on. Frames have a fixed length, so a delay can be checked
 * as a count: 0.2 s is 12 frames at 60 a second. Tests that need a cut add a slicer first, because
 * the fixture's enemy is used without one elsewhere.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/ParticleSystem.h"
#include "engine/mesh/deformation/MagnetDeformer.h"
#include "engine/mesh/slicing/CharacterSlicer.h"
#include "fixtures/mesh/HumanoidModel.h"
#include "EnemyFixture.h"

namespace {

struct EnemyDeathsTest : EnemyFixture {
    // Gives the enemy a slicer; with `body`, over a humanoid skin that can be cut.
    Engine::CharacterSlicer* MakeSliceable(Enemy& enemy, bool body) {
        auto* slicer = enemy.sceneObject().AddComponent<Engine::CharacterSlicer>();
        slicer->pieceLayer(0);
        Field<Engine::Ref<Engine::CharacterSlicer>>(enemy, "_characterSlicer") = slicer;
        // A slicer without a renderer has nothing to cut; the test of a wind death without a cut
        // relies on this.
        if (!body) return slicer;
        humanoids.push_back(Fixtures::MakeHumanoid(world, 8));
        Fixtures::HumanoidModel& humanoid = humanoids.back();
        // Placed under the model, so the skin is hidden and removed together with it.
        humanoid.root->transform().SetParent(&enemy.sceneObject().Find("Model")->transform(), false);
        humanoid.skin->sharedMaterial(&editorLook);
        slicer->renderer(humanoid.skin);
        Field<Engine::Ref<Engine::SkinnedMeshRenderer>>(enemy, "_skinnedMeshRenderer") = humanoid.skin;
        return slicer;
    }
    // A named world effect of the effect service, to see where it last played.
    Engine::SceneObject* AddWorldEffect(const std::string& name) {
        // A child of the effect service, where the deaths look for effects by name.
        Engine::SceneObject* effect = world.CreateObject(name, &fxService->transform());
        effect->AddComponent<Engine::ParticleSystem>();
        return effect;
    }
    // Frames run until the enemy's object is gone, or -1 after `limit`.
    int FramesUntilGone(Enemy& enemy, int limit, float dt = 1.0f / 60) {
        // The reference turns empty when the object is destroyed; the enemy itself must not be
        // touched after that.
        const Engine::Ref<Engine::SceneObject> object = &enemy.sceneObject();
        for (int frame = 1; frame <= limit; ++frame) {
            world.Frame(dt);
            if (!object) return frame;
        }
        return -1;
    }
    static Engine::SceneObject& Model(Enemy& enemy) { return *enemy.sceneObject().Find("Model"); }

    std::vector<Fixtures::HumanoidModel> humanoids;
};

TEST_F(EnemyDeathsTest, EachDeathRemovesTheEnemyAtItsTimeWithinAFrame) {
    struct Row {
        const char* method;
        float seconds;
        int slackFrames;  // the "about" rows wait on per-frame loops
    };
    // Rows with an added 1/60 s end one frame later than their delays alone: for the black hole,
    // 2.1 * 60 + 1 = 127 frames.
    const Row rows[] = {
        {"shuriken", 10, 1},          {"fly-words-attack", 6.9f, 1}, {"ice-freeze", 5.6f, 1},
        {"lightning", 3.6f, 1},       {"arrow-up", 10.3f, 1},        {"bats", 3.15f, 1},
        {"fireball", 3.8f + 1.0f / 60, 2}, {"shuriken-wind", 10 + 1.0f / 60, 1},
        {"black-hole", 2.1f + 1.0f / 60, 2}, {"spiders", 5.5f, 1},
    };
    for (const Row& row : rows) {
        Enemy* enemy = Spawn();
        // Without a body to cut, this death would leave the enemy standing and it would not be
        // removed.
        if (std::string(row.method) == "shuriken-wind") MakeSliceable(*enemy, true);
        enemy->TakeDamage(1, row.method);
        // Rounded and not truncated, because a product such as 6.9f * 60 may fall just short of
        // 414.
        const int expected = int(std::lround(row.seconds * 60));
        const int gone = FramesUntilGone(*enemy, expected + 10);
        EXPECT_GE(gone, expected - row.slackFrames) << row.method;
        EXPECT_LE(gone, expected + row.slackFrames) << row.method;
    }
}

TEST_F(EnemyDeathsTest, AFallenRagdollFreezesWhereItLiesOnlyOnceStill) {
    for (const char* method : {"shuriken", "fly-words-attack", "arrow-up"}) {
        Enemy* enemy = Spawn();
        enemy->TakeDamage(1, method);
        // 66 frames are 1.1 s, just past the moment when the slowest of the three starts to fall.
        for (int frame = 0; frame < 66; ++frame) world.Frame(1.0f / 60);  // the swords let go at 0.9 s
        const auto bodies = Bodies(*enemy);
        EXPECT_TRUE(std::none_of(bodies.begin(), bodies.end(), [](auto* b) { return b->isKinematic(); }))
            << method << ": still falling";
        // Now 306 frames, or 5.1 s, have passed. The earliest removal among these deaths is at 6.9
        // s, so the body pointers are still good, even after the 30 frames below.
        for (int frame = 0; frame < 240; ++frame) world.Frame(1.0f / 60);
        std::vector<glm::vec3> lying;
        for (Engine::Rigidbody* body : bodies) {
            EXPECT_TRUE(body->isKinematic()) << method;
            EXPECT_GT(body->transform().position().y, 0.1f) << method << ": on the ground, not through it";
            lying.push_back(body->transform().position());
        }
        for (int frame = 0; frame < 30; ++frame) world.Frame(1.0f / 60);
        // Exact equality is meant: a frozen body must not creep at all.
        for (size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(bodies[i]->transform().position(), lying[i]) << method;
        world.Destroy(&enemy->sceneObject());
    }
}

TEST_F(EnemyDeathsTest, FireDarkensOnlyTheDyingEnemysOwnMaterial) {
    editorLook.color({0.8f, 0.6f, 0.4f, 1});
    Enemy* burning = Spawn();
    Enemy* standing = Spawn({.position = {2, 0, 2}});
    burning->TakeDamage(1, "fireball");
    // The tween ends at about frame 12 + 25 = 37 and the model is hidden some 12 frames later,
    // near 49. Frame 45 falls between the two, and 14 more frames pass the second.
    Frames(45);  // 0.2 s, then the tween's 25 steps
    Engine::Material* own = Body(*burning).sharedMaterial();
    // The burning enemy has its own copy by now; darkening the shared material would have changed
    // the standing one too.
    ASSERT_NE(own, &editorLook);
    EXPECT_EQ(own->color(), glm::vec4(0.1f, 0.1f, 0.1f, 1));
    EXPECT_EQ(editorLook.color(), glm::vec4(0.8f, 0.6f, 0.4f, 1));
    EXPECT_EQ(Body(*standing).sharedMaterial(), &editorLook);
    EXPECT_TRUE(Model(*burning).activeSelf());
    Frames(14);
    EXPECT_FALSE(Model(*burning).activeSelf()) << "hidden 0.2 s after the tween";
}

TEST_F(EnemyDeathsTest, ColorTweenStepsOncePerFrameAndLandsOnTheTarget) {
    Engine::Material material;
    material.color({1, 1, 1, 1});
    const glm::vec4 target{0.1f, 0.2f, 0.3f, 0.5f};
    // An empty component, needed only because a routine has to be started on one.
    struct Host : Engine::Component {};
    auto* host = world.CreateObject("Host")->AddComponent<Host>();
    const Engine::RoutineHandle tween =
        host->StartRoutine(Enemy::MaterialColorTween(world.time(), material, target, 0.4f));
    std::vector<glm::vec4> steps{material.color()};
    // The cap of 100 ends the loop if the tween does not finish.
    while (world.routines().IsRunning(tween) && steps.size() < 100) {
        world.Frame(1.0f / 60);
        if (material.color() != steps.back()) steps.push_back(material.color());
    }
    // 0.4 s is 24 frames and about 25 colour changes are expected. The first entry is the colour
    // before the loop, so it is not counted.
    EXPECT_NEAR(double(steps.size() - 1), 25, 1);
    EXPECT_EQ(material.color(), target);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i].r, steps[i - 1].r) << "eases one way";
}

TEST_F(EnemyDeathsTest, WindWithoutACutLeavesTheEnemyGrayEyelessAndStanding) {
    Enemy* enemy = Spawn();
    MakeSliceable(*enemy, false);  // no mesh to cut
    enemy->TakeDamage(1, "shuriken-wind");
    EXPECT_EQ(Body(*enemy).sharedMaterial(), &gray);
    EXPECT_FALSE(Face(*enemy).activeSelf());
    // A cut enemy goes after about 10 s, so 12 s show that this one is not merely late.
    EXPECT_EQ(FramesUntilGone(*enemy, 12 * 60), -1);
    // Bodies that are still kinematic show that the ragdoll was not let go.
    for (Engine::Rigidbody* body : Bodies(*enemy)) EXPECT_TRUE(body->isKinematic());
}

TEST_F(EnemyDeathsTest, TwoEnemiesSlicedInOneFrameLaunchTheirOwnPiecesAndSplatAtTheLater) {
    Engine::SceneObject* splat = AddWorldEffect("SplatEnemy");
    Enemy* first = Spawn({.position = {-2, 0, 2}});
    Enemy* second = Spawn({.position = {2, 0, 2}});
    Engine::CharacterSlicer* slicers[] = {MakeSliceable(*first, true), MakeSliceable(*second, true)};
    first->TakeDamage(1, "shuriken-wind");
    second->TakeDamage(1, "shuriken-wind");
    // The cut is not done inside TakeDamage: the pieces are there after the next frame.
    world.Frame(1.0f / 60);
    std::vector<glm::vec3> launches;
    for (Engine::CharacterSlicer* slicer : slicers) {
        const auto pieces = slicer->pieces();
        ASSERT_EQ(pieces.size(), 2u);
        for (Engine::SceneObject* piece : pieces) {
            auto* body = piece->GetComponent<Engine::Rigidbody>();
            ASSERT_TRUE(body);
            launches.push_back(body->velocity());
        }
    }
    // The enemies face -z: forward (0, 0, -1), right (-1, 0, 0). Upper piece up
    // and back; lower piece back, sideways and a little up.
    for (size_t i = 0; i < launches.size(); ++i) {
        // Back is +z here, so both pieces share 1.5 on z. The upper piece rises at 1.3 to 1.7 and
        // the lower at 0.5, so 1.0 tells them apart.
        const glm::vec3& v = launches[i];
        EXPECT_NEAR(v.z, 1.5f, 1e-3f);
        if (v.y > 1.0f) {
            EXPECT_GE(v.y, 1.3f - 1e-4f);
            EXPECT_LE(v.y, 1.7f + 1e-4f);
        } else {
            EXPECT_NEAR(v.y, 0.5f, 1e-4f);
            EXPECT_GE(v.x, 0.9f - 1e-4f);
            EXPECT_LE(v.x, 1.1f + 1e-4f);
        }
    }
    // Entries 0 and 2 are the first pieces of the two enemies; equal values would mean that both
    // got the same launch.
    EXPECT_NE(launches[0], launches[2]);
    // There is one splat effect for both deaths, so it ends up at the enemy hit last, at x = 2.
    EXPECT_NEAR(splat->transform().position().x, 2, 1e-4f);
    EXPECT_NEAR(splat->transform().position().y, 0.6f, 1e-4f);
    // With the frame above this makes 600; removal is due at 10 s and one frame, which is frame
    // 601.
    Frames(599);
    EXPECT_FALSE(slicers[0]->pieces().empty()) << "still there one frame before";
    Frames(2);
    EXPECT_TRUE(world.FindObjectsOfType<Enemy>().empty());
}

TEST_F(EnemyDeathsTest, BlackHolePullsByFrameTimeAndStopsOnTheFirstStrengthAboveHalf) {
    Enemy* enemy = Spawn();
    enemy->TakeDamage(1, "black-hole");
    Engine::SceneObject* deformer = world.Find("Deformer");
    ASSERT_TRUE(deformer);
    EXPECT_NEAR(deformer->transform().position().y, 0.6f, 1e-5f);
    auto* magnet = deformer->GetComponent<Engine::MagnetDeformer>();
    std::vector<float> strengths;
    for (int frame = 0; frame < 40; ++frame) {
        // Frames of 1/30 s instead of 1/60: the strength must then grow by 1/30 a frame, which a
        // fixed step per frame would not do.
        world.Frame(1.0f / 30);
        // Records changes only, starting with the first strength above zero. Near 0.5 that takes
        // 15 or 16 entries, depending on rounding, hence the lower bound of 15 below.
        if (strengths.empty() ? magnet->strength() > 0 : magnet->strength() != strengths.back())
            strengths.push_back(magnet->strength());
    }
    ASSERT_GE(strengths.size(), 15u);
    EXPECT_NEAR(strengths[0], 1.0f / 30, 1e-5f);
    EXPECT_NEAR(strengths[1], 2.0f / 30, 1e-5f);
    EXPECT_GT(strengths.back(), 0.5f);
    // The entry before the last is still at or under the limit, so the pull went exactly one step
    // past it.
    EXPECT_LE(strengths[strengths.size() - 2], 0.5f);
    EXPECT_FALSE(Model(*enemy).activeSelf());
}

TEST_F(EnemyDeathsTest, SpidersHoldTheStageWithALongLookPointOnlyWhereThereIsAStage) {
    Enemy* onStage = Spawn();
    ASSERT_EQ(stage->PlayerTargets_Count(), 1);
    onStage->TakeDamage(1, "spiders");
    Frames(2);
    EXPECT_EQ(stage->PlayerTargets_Count(), 2) << "the enemy's one-second look point and the long one";
    EXPECT_TRUE(Face(*onStage).child(0)->activeSelf()) << "the face dies later";
    // 92 frames, about 1.5 s, have passed: the one-second point has run out and the long one has
    // not.
    Frames(60 + 30);
    EXPECT_EQ(stage->PlayerTargets_Count(), 1) << "the long one holds the stage";
    EXPECT_FALSE(Face(*onStage).child(0)->activeSelf());
    Frames(60);  // 2.5 s: the spiders are gone and the look point with them
    EXPECT_EQ(stage->PlayerTargets_Count(), 0);

    // Far off the stage, so there is no place to hold a look point; the death itself must still
    // run its full 5.5 s, or 330 frames.
    Enemy* offStage = Spawn({.position = {100, 0, 2}});
    offStage->TakeDamage(1, "spiders");
    EXPECT_NEAR(FramesUntilGone(*offStage, 60 * 6), 330, 1);
    EXPECT_EQ(stage->PlayerTargets_Count(), 0);
}

TEST_F(EnemyDeathsTest, IceShowsItsMaterialAfterAFifthOfASecondAndShattersLater) {
    Engine::Material ice;
    Enemy* enemy = Spawn();
    Field<Engine::Ref<Engine::Material>>(*enemy, "_iceMaterial") = &ice;
    enemy->TakeDamage(1, "ice-freeze");
    EXPECT_FALSE(enemy->sceneObject().GetComponentInChildren<Engine::Animator>()->enabled());
    // Frame 12 completes the 0.2 s, so the old material is still on after 11.
    Frames(11);
    EXPECT_EQ(Body(*enemy).sharedMaterial(), &editorLook);
    Frames(1);
    EXPECT_EQ(Body(*enemy).sharedMaterial(), &ice);
    // 12 + 83 = 95 frames; the shatter comes with frame 96, at 1.6 s.
    Frames(83);
    EXPECT_TRUE(Model(*enemy).activeSelf());
    Frames(1);
    EXPECT_FALSE(Model(*enemy).activeSelf());
}

}  // namespace
