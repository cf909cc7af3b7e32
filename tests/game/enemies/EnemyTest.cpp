/*
 * Checks how an enemy reacts to hits, blasts, the run state and the held element. A hit goes to
 * the shield first, then to the list of elements that can hurt the enemy, and only then changes
 * the state; a death shows in the launch of the bodies, the look and the stage's targets. The
 * tests follow that path through state(), the rigid bodies, the target count and the report. Where
 * the random launch matters, the world's generator is seeded just before the hit and the same
 * draws are repeated by the test.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/stages/StagePlayerLookPoint.h"
#include "EnemyFixture.h"

namespace {

struct EnemyTest : EnemyFixture {
    // The launch velocity of each body for a ragdoll launched with `velocity`,
    // drawn the way the enemy draws its turns: r1, r2, r3 per body, in order.
    static std::vector<glm::vec3> Launches(uint32_t seed, size_t bodies, glm::vec3 velocity) {
        // Matches the world's generator only if the enemy's draws are the first after the seeding,
        // so tests call Seed after Spawn and right before the hit.
        Engine::Random random(seed);
        std::vector<glm::vec3> launches;
        for (size_t i = 0; i < bodies; ++i) {
            // Separate declarators are evaluated left to right, so the draws are taken in the
            // order r1, r2, r3; as arguments of one call their order would be unspecified.
            float r1 = random.Range(-1.0f, 1.0f), r2 = random.Range(-1.0f, 1.0f), r3 = random.Range(-1.0f, 1.0f);
            // Each draw becomes a turn of up to 10 degrees either way: r1 = 0.5 is 5 degrees about
            // x. The turn changes the direction of the launch and not its speed.
            launches.push_back(Engine::Math::Euler(10 * r1, 10 * r2, 10 * r3) * velocity);
        }
        return launches;
    }
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    void ExpectLaunched(Enemy& enemy, uint32_t seed, glm::vec3 velocity) {
        auto bodies = Bodies(enemy);
        auto launches = Launches(seed, bodies.size(), velocity);
        for (size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_FALSE(bodies[i]->isKinematic());
            EXPECT_EQ(bodies[i]->drag(), 1.0f);
            EXPECT_EQ(bodies[i]->angularDrag(), 1.0f);
            ExpectNear(bodies[i]->velocity(), launches[i]);
        }
    }
    nlohmann::json Report() {
        nlohmann::json report;
        Client::Enemies::AddEnemiesReport(world, report);
        return report;
    }
};

TEST_F(EnemyTest, EachDamageMethodLeadsToItsDeathExactlyAsWritten) {
    struct Case {
        std::string method;
        State death;
    };
    // Names are compared whole and with case: "wind" is not "shuriken-wind", and a capital or a
    // trailing space also ends in the plain ragdoll, as does the empty name.
    const Case cases[] = {
        {"fireball", State::DieFire},          {"ice-freeze", State::DieIceFreeze},
        {"lightning", State::DieLightning},    {"shuriken", State::DieRagdoll},
        {"shuriken-wind", State::DieWind},     {"arrow-up", State::DieArrow},
        {"bats", State::DieBat},               {"black-hole", State::DieBlackHole},
        {"spiders", State::DieSpiders},        {"fly-words-attack", State::DieFlySwords},
        {"wind", State::DieRagdoll},           {"", State::DieRagdoll},
        {"Fireball", State::DieRagdoll},       {"fireball ", State::DieRagdoll},
    };
    for (const Case& c : cases) {
        Enemy* enemy = Spawn();
        ASSERT_EQ(enemy->state(), State::WaitPlayer);
        enemy->TakeDamage(c.method == "bats" ? 0 : 1, c.method);  // the amount is not read
        EXPECT_EQ(enemy->state(), c.death) << '"' << c.method << '"';
    }
    // Fourteen deaths: nine of a kind of their own and five ragdolls, from "shuriken", "wind", "",
    // "Fireball" and "fireball ".
    EXPECT_EQ(Report()["kills"], nlohmann::json::parse(R"({"DieFire": 1, "DieIceFreeze": 1, "DieLightning": 1,
        "DieRagdoll": 5, "DieWind": 1, "DieArrow": 1, "DieBat": 1, "DieBlackHole": 1, "DieSpiders": 1,
        "DieFlySwords": 1})"));
    // No frame has run, so the removal delay has not passed for any corpse; the figure leaves the
    // dead out.
    EXPECT_EQ(Report()["enemies"], 0);
}

TEST_F(EnemyTest, AShurikenThrowsTheBodyUpAndBackWindAndNoMethodOnlyCollapseIt) {
    Enemy* thrown = Spawn();
    world.random().Seed(7);
    thrown->TakeDamage(1, "shuriken");
    // The enemy faces -z: backwards is +z.
    ExpectLaunched(*thrown, 7, {0, 3.6f, 1.2f});
    EXPECT_FALSE(thrown->sceneObject().GetComponentInChildren<Engine::Animator>()->enabled());
    EXPECT_EQ(Body(*thrown).sharedMaterial(), &gray);

    // Both also end in DieRagdoll, but with no launch. A zero vector stays zero under any turn, so
    // the velocity can be compared exactly and without a seed.
    for (const char* method : {"wind", ""}) {
        Enemy* collapsed = Spawn();
        collapsed->TakeDamage(1, method);
        for (Engine::Rigidbody* body : Bodies(*collapsed)) EXPECT_EQ(body->velocity(), glm::vec3(0)) << method;
    }
}

TEST_F(EnemyTest, EachBodyGetsItsOwnTurnAboutZThenXThenY) {
    Enemy* enemy = Spawn();
    world.random().Seed(11);
    enemy->TakeDamage(1, "shuriken");
    auto bodies = Bodies(*enemy);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NE(bodies[0]->velocity(), bodies[1]->velocity());
    // The same draws applied about fixed axes in the other order give another launch.
    Engine::Random random(11);
    float r1 = random.Range(-1.0f, 1.0f), r2 = random.Range(-1.0f, 1.0f), r3 = random.Range(-1.0f, 1.0f);
    glm::vec3 launch{0, 3.6f, 1.2f};
    // In a quaternion product the rightmost factor acts first: xyz turns about x, then y, then z,
    // while zxy turns about z, then x, then y.
    glm::quat xyz = glm::angleAxis(glm::radians(10 * r3), glm::vec3(0, 0, 1)) *
                    glm::angleAxis(glm::radians(10 * r2), glm::vec3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(10 * r1), glm::vec3(1, 0, 0));
    glm::quat zxy = glm::angleAxis(glm::radians(10 * r2), glm::vec3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(10 * r1), glm::vec3(1, 0, 0)) *
                    glm::angleAxis(glm::radians(10 * r3), glm::vec3(0, 0, 1));
    ExpectNear(bodies[0]->velocity(), zxy * launch);
    // Makes sure that this seed tells the two orders apart; with tiny turns both could lie within
    // the tolerance of ExpectNear.
    EXPECT_GT(glm::length(bodies[0]->velocity() - xyz * launch), 1e-4f);
}

TEST_F(EnemyTest, ImmuneHitsChangeNothingAndCanTakeDamageLooksOnlyAtTheList) {
    Enemy* free = Spawn();
    for (const char* method : {"fireball", "ice-freeze", "wind", ""}) EXPECT_TRUE(free->CanTakeDamage(method));

    Enemy* fireOnly = Spawn({.spells = {Fire}});
    EXPECT_FALSE(fireOnly->CanTakeDamage("ice-freeze"));
    EXPECT_FALSE(fireOnly->CanTakeDamage(""));
    EXPECT_TRUE(fireOnly->CanTakeDamage("fireball"));
    fireOnly->TakeDamage(1, "ice-freeze");
    EXPECT_EQ(fireOnly->state(), State::WaitPlayer);
    EXPECT_EQ(stage->PlayerTargets_Count(), 2);
    fireOnly->TakeDamage(1, "fireball");
    EXPECT_EQ(fireOnly->state(), State::DieFire);
    EXPECT_TRUE(fireOnly->CanTakeDamage("fireball")) << "the state is not consulted";
    EXPECT_EQ(Report()["enemies"], 1);
}

TEST_F(EnemyTest, ABlastThrowsAnAttackingEnemyAndLeavesAWaitingOneStanding) {
    Enemy* waiting = Spawn({.position = {-3, 0, 2}});
    waiting->OnExplosion(waiting->transform().position(), 5);
    EXPECT_EQ(waiting->state(), State::WaitPlayer);
    waiting->TakeDamage(1, "fireball");
    waiting->OnExplosion({-3, 0, -1}, 5);
    EXPECT_EQ(waiting->state(), State::DieFire) << "corpses are not moved either";

    Enemy* attacking = Spawn({.spells = {Fire}, .shieldHitPoints = 3});
    StartRunOnStage();
    ASSERT_EQ(attacking->state(), State::AttackPlayer);
    world.random().Seed(3);
    // 3 units in front of it (it faces -z); the blast ignores list and shield.
    attacking->OnExplosion(attacking->transform().position() - glm::vec3(0, 0, 3), 1);
    EXPECT_EQ(attacking->state(), State::DieRagdoll);
    // The push points from the blast to the enemy, here +z: a speed of 2 away from it and 4
    // upwards, before the random turn.
    ExpectLaunched(*attacking, 3, {0, 4, 2});

    // The run flags are still set, so one frame takes this enemy from waiting to attacking, the
    // state in which a blast works.
    Enemy* centred = Spawn();
    Frames(1);
    ASSERT_EQ(centred->state(), State::AttackPlayer);
    centred->OnExplosion(centred->transform().position(), 1);
    // At the centre there is no direction away from the blast, and normalising that zero vector
    // would give NaN. Only the upward 4 is left, and its length survives the random turn, so no
    // seed is needed.
    for (Engine::Rigidbody* body : Bodies(*centred)) {
        EXPECT_FALSE(std::isnan(body->velocity().x));
        EXPECT_NEAR(glm::length(body->velocity()), 4.0f, 1e-4f);
    }
}

TEST_F(EnemyTest, ASecondHitInTheSameFrameFindsTheDeathAndIsIgnored) {
    Enemy* enemy = Spawn();
    enemy->TakeDamage(1, "fireball");
    enemy->TakeDamage(1, "shuriken");
    EXPECT_EQ(enemy->state(), State::DieFire);
    for (Engine::Rigidbody* body : Bodies(*enemy)) EXPECT_EQ(body->velocity(), glm::vec3(0));
    EXPECT_EQ(Report()["kills"], nlohmann::json::parse(R"({"DieFire": 1})"));
}

TEST_F(EnemyTest, ADeathWithdrawsTheEnemyFromItsStageWithinTheHitWhetherWaitingOrAttacking) {
    Enemy* waiting = Spawn({.position = {-2, 0, 2}});
    Enemy* attacking = Spawn({.position = {2, 0, 2}});
    ASSERT_EQ(stage->PlayerTargets_Count(), 2);
    // No frame runs between the hit and the count, so the target has to leave inside TakeDamage: 2
    // becomes 1.
    waiting->TakeDamage(1, "lightning");
    EXPECT_EQ(stage->PlayerTargets_Count(), 1);

    StartRunOnStage();
    ASSERT_EQ(attacking->state(), State::AttackPlayer);
    attacking->TakeDamage(1, "fireball");
    EXPECT_EQ(stage->PlayerTargets_Count(), 1) << "only the first look point has joined";
    Frames(1);
    EXPECT_EQ(stage->PlayerTargets_Count(), 2) << "two one-second look points";
    EXPECT_FALSE(stage->PlayerTargets_HasEnemy());
    // 61 frames of 1/60 s are about 1.02 s, enough for look points that last one second.
    Frames(61);
    EXPECT_EQ(stage->PlayerTargets_Count(), 0) << "the stage clears";
}

TEST_F(EnemyTest, TheRunEndingSendsAnAttackerBackToWaitingWithItsViewAndTargetOff) {
    Enemy* enemy = Spawn({.spells = {Fire}});
    StartRunOnStage();
    ASSERT_EQ(enemy->state(), State::AttackPlayer);
    runFlags.isRunState = false;
    Frames(1);
    EXPECT_EQ(enemy->state(), State::WaitPlayer);
    // The exit ran after the wait's entry: nothing holds the stage, no repaint.
    Frames(61);
    EXPECT_EQ(stage->PlayerTargets_Count(), 0);
    // A freshly spawned waiting enemy repaints on this event, and this one would turn to
    // ignoredLooks[Ice]; the untouched editorLook shows that its view is off.
    HoldElement(Ice);
    EXPECT_EQ(Body(*enemy).sharedMaterial(), &editorLook);
}

TEST_F(EnemyTest, TheBodyShowsTheIgnoreLookForAnElementThatCannotHurtIt) {
    Enemy* fireOnly = Spawn({.spells = {Fire}});
    Enemy* free = Spawn();
    // One event reaches both enemies; each chooses the ordinary or the ignoring look by its own
    // list.
    HoldElement(Ice);
    EXPECT_EQ(Body(*fireOnly).sharedMaterial(), &ignoredLooks[Ice]);
    EXPECT_EQ(Body(*free).sharedMaterial(), &looks[Ice]);
    HoldElement(Fire);
    EXPECT_EQ(Body(*fireOnly).sharedMaterial(), &looks[Fire]);

    fireOnly->TakeDamage(1, "fireball");
    // Read after the hit, because the death may itself change the look; only later changes are
    // under test.
    Engine::Material* corpseLook = Body(*fireOnly).sharedMaterial();
    HoldElement(Ice);
    EXPECT_EQ(Body(*fireOnly).sharedMaterial(), corpseLook) << "a corpse is not repainted";
    HoldElement(7);  // no such element: nothing changes
    EXPECT_EQ(Body(*free).sharedMaterial(), &looks[Ice]);
}

TEST_F(EnemyTest, TheIconRowIsMadeOnceAtItsHeightAndHiddenAtDeath) {
    Enemy* free = Spawn();
    EXPECT_EQ(IconRow(*free), nullptr);
    EXPECT_EQ(EyeSprite(*free, 0), &editorEye);

    Enemy* bound = Spawn({.spells = {Ice, Fire}});
    auto* row = IconRow(*bound);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform().localPosition(), glm::vec3(0, 1, 0));
    ASSERT_EQ(row->sceneObject().childCount(), 2);
    EXPECT_EQ(row->sceneObject().child(0)->child(0)->GetComponent<Engine::ImageWidget>()->sprite(), &icons[Ice]);
    EXPECT_EQ(row->sceneObject().child(1)->child(0)->GetComponent<Engine::ImageWidget>()->sprite(), &icons[Fire]);
    EXPECT_EQ(EyeSprite(*bound, 0), &eyes[Ice]);
    EXPECT_EQ(EyeSprite(*bound, 1), &eyes[Ice]);

    // A further icon goes into the existing row: 2 icons become 3 while the enemy still has one
    // row.
    bound->CharactersIconsList_AddIcon(&icons[Shuriken]);
    EXPECT_EQ(IconRow(*bound), row);
    EXPECT_EQ(row->sceneObject().childCount(), 3);
    EXPECT_EQ(bound->sceneObject().GetComponentsInChildren<Client::Characters::CharacterIconsList>(true).size(), 1u);

    bound->TakeDamage(1, "ice-freeze");
    EXPECT_FALSE(row->sceneObject().activeSelf());
    EXPECT_FALSE(Face(*bound).child(0)->activeSelf());
    EXPECT_EQ(Face(*bound).GetComponent<Engine::SpriteRenderer>()->sprite(), &deadFace);
}

TEST_F(EnemyTest, ARandomBindingPicksAmongTheOpenElements) {
    // With only fire open the random pick has one possible result, so no seed is needed.
    OpenElements(1);
    Enemy* enemy = Spawn({.randomSpell = true});
    // A reference to the enemy's own list, so the check after re-enabling would see a second
    // binding.
    auto& spells = Field<Client::Enemies::IgnoreDamageAbility>(*enemy, "_ignoreDamageAbility").ignoreSpells();
    ASSERT_EQ(spells.size(), 1u);
    EXPECT_EQ(spells[0].get(), &elements[Fire]);
    EXPECT_EQ(EyeSprite(*enemy, 0), &eyes[Fire]);
    EXPECT_EQ(IconRow(*enemy)->sceneObject().childCount(), 1);
    EXPECT_FALSE(enemy->CanTakeDamage("ice-freeze"));

    // Re-enabling waits again without binding again.
    enemy->sceneObject().SetActive(false);
    enemy->sceneObject().SetActive(true);
    EXPECT_EQ(spells.size(), 1u);
}

TEST_F(EnemyTest, AShieldSoaksThreeShurikensThenBindsTheEnemyToAnOpenElement) {
    // Shuriken stays closed, so the binding made when the shield breaks cannot pick it; the fourth
    // shuriken below depends on that.
    OpenElements(2);  // fire and ice
    Client::Characters::CharacterShield* shield = nullptr;
    Enemy* enemy = Spawn({.shieldHitPoints = 3}, &shield);
    auto* bar = enemy->sceneObject().GetComponentInChildren<Client::Characters::HealthBar_InstanceCanvas>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);

    enemy->TakeDamage(1, "shuriken");
    // One of three points is gone: 2 / 3 = 0.667, then 1 / 3 = 0.333, then 0.
    EXPECT_NEAR(bar->fillAmount(), 0.667f, 1e-3f);
    enemy->TakeDamage(1, "shuriken");
    EXPECT_NEAR(bar->fillAmount(), 0.333f, 1e-3f);
    EXPECT_EQ(IconRow(*enemy), nullptr);
    enemy->TakeDamage(1, "shuriken");
    EXPECT_EQ(enemy->state(), State::WaitPlayer) << "the breaking hit is absorbed too";
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    auto& spells = Field<Client::Enemies::IgnoreDamageAbility>(*enemy, "_ignoreDamageAbility").ignoreSpells();
    ASSERT_EQ(spells.size(), 1u);
    // The pick is random and unseeded, so either open element is right; for the same reason the
    // last check accepts any death state.
    EXPECT_TRUE(spells[0].get() == &elements[Fire] || spells[0].get() == &elements[Ice]);
    ASSERT_NE(IconRow(*enemy), nullptr);
    EXPECT_EQ(IconRow(*enemy)->sceneObject().childCount(), 1);

    // Broken: a shuriken in the same frame reaches the enemy, which the new binding protects.
    enemy->TakeDamage(1, "shuriken");
    EXPECT_EQ(enemy->state(), State::WaitPlayer);
    EXPECT_EQ(spells.size(), 1u) << "a broken shield binds once";
    Frames(1);
    // Checked only after a frame: the shield stops soaking at once, but its object need not vanish
    // within the hit.
    EXPECT_EQ(enemy->sceneObject().Find("Shield"), nullptr);
    enemy->TakeDamage(1, spells[0]->damageMethod);
    EXPECT_TRUE(Enemy::IsDeathState(enemy->state()));
}

// A shield soaks the hits its elements carry, by their damage method, and
// lets every other hit through to the enemy (which dies of it).
TEST_F(EnemyTest, AShieldSoaksExactlyTheElementsItNames) {
    struct Case {
        std::vector<Element> named;
        std::vector<std::string> soaked;
    };
    const Case cases[] = {
        {{Shuriken}, {"shuriken"}},
        {{Fire, Ice}, {"fireball", "ice-freeze"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // "shuriken-wind" shows that a shield naming shuriken matches the whole method and not
        // just its beginning.
        for (const char* method : {"fireball", "ice-freeze", "shuriken", "shuriken-wind", "wind", ""}) {
            const bool soaked = std::find(c.soaked.begin(), c.soaked.end(), method) != c.soaked.end();
            SCOPED_TRACE(std::string(method) + (soaked ? " soaked" : " let through"));
            Client::Characters::CharacterShield* shield = nullptr;
            Enemy* enemy = Spawn({.shieldHitPoints = 2, .shieldSpells = c.named}, &shield);
            EXPECT_EQ(shield->Absorbs(method), soaked);
            enemy->TakeDamage(1, method);
            // A soaked hit takes one of the two points; a hit let through costs the shield nothing
            // and kills, since no spells protect this enemy.
            EXPECT_EQ(shield->health().current(), soaked ? 1 : 2);
            EXPECT_EQ(Enemy::IsDeathState(enemy->state()), !soaked);
        }
    }
}

TEST_F(EnemyTest, AShieldLetsOtherElementsPassAndKeepsSoakingOnACorpse) {
    Client::Characters::CharacterShield* shield = nullptr;
    Enemy* corpse = Spawn({.shieldHitPoints = 2}, &shield);
    corpse->TakeDamage(1, "fireball");
    EXPECT_EQ(corpse->state(), State::DieFire);
    // The shield is asked before the death is considered, so a corpse's shield still goes from 2
    // to 1.
    corpse->TakeDamage(1, "shuriken");
    EXPECT_EQ(shield->health().current(), 1);
}

TEST_F(EnemyTest, AWaitingEnemyAttacksOnlyWhenThePlayerStandsOnItsStageDuringARun) {
    Enemy* enemy = Spawn();
    // Each condition is tried alone first: a run without the player on the stage, then the player
    // without a run.
    runFlags.isRunState = true;
    Frames(2);
    EXPECT_EQ(enemy->state(), State::WaitPlayer);
    runFlags.isRunState = false;
    stage->isPlayerOnStage(true);
    Frames(2);
    EXPECT_EQ(enemy->state(), State::WaitPlayer);
    StartRunOnStage();
    EXPECT_EQ(enemy->state(), State::AttackPlayer);
    EXPECT_EQ(Report()["enemies"], 1);
}

TEST_F(EnemyTest, DestroyRemovesTheWholeEnemyAfterTheDelay) {
    Enemy* enemy = Spawn();
    // A Ref reads as null once its object is destroyed, so it can still be asked after the enemy
    // pointer has become invalid.
    Engine::Ref<Engine::SceneObject> model = enemy->sceneObject().Find("Model");
    enemy->TakeDamage(1, "shuriken");
    // 540 frames are 9 s, and 62 more make 602 frames or about 10.03 s, so the removal must fall
    // between the two.
    Frames(9 * 60);
    EXPECT_NE(model.get(), nullptr);
    Frames(62);
    EXPECT_EQ(model.get(), nullptr);
}

}  // namespace
