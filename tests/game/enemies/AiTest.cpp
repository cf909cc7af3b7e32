/*
 * Tests the melee and boss AIs, the hostages and the thrown crates in a small world built on the
 * shared enemy fixture. A test places its victims or way points, spawns an enemy with the AI in
 * question, starts the run and steps frames until the AI reaches a state. Hit and release frames
 * are sent by hand as events on the enemy's shared object, so a test decides in which state they
 * arrive. Outcomes are read from the probe's health, the hostage's state, the stage's lists and
 * the run flags.
 */
#include <memory>

#include "EnemyFixture.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/common/IEnemyTarget.h"
#include "game/enemies/AnimEvent.h"
#include "game/enemies/BossThrowerAi.h"
#include "game/enemies/BoxProjectile.h"
#include "game/enemies/DefaultAi.h"
#include "game/enemies/Hostage.h"
#include "game/stages/StageHostageList.h"

namespace {

using Client::Characters::Health;
using Client::Characters::Hostages::Hostage;
using Client::Enemies::AnimEvent;
using Client::Enemies::BossThrowerAi;
using Client::Enemies::BoxProjectile;
using Client::Enemies::DefaultAi;

// Stands in for the player: hit points, a reach and a place.
class TargetProbe : public Engine::Component, public Client::IEnemyTarget {
public:
    Health health{10};
    // The distances that the melee tests expect are worked out from this value.
    float reach = 3.0f;
    void TakeDamage(int amount) override { health.Take(amount); }
    bool isAlive() const override { return !health.isZero(); }
    // The qualifier is needed: a plain transform() would call this override again without end.
    Engine::Transform& transform() const override { return Component::transform(); }
    float radius() const override { return reach; }
};

// The enemy fixture with a walkable stage, a player probe in the registry,
// a hostage list on the stage and the clips the AIs fade to.
struct AiTest : EnemyFixture {
    AiTest() {
        // The states are bare names with nothing to play, which is why hit frames have to come
        // from Strike.
        for (const char* state : {"walk", "attack", "throw", "happy", "laying"})
            controller.states().push_back(Engine::AnimatorState{state, {}});
        stage->sceneObject().AddComponent<Client::Stages::StageHostageList>();
        player = world.CreateObject("Player")->AddComponent<TargetProbe>();
        player->transform().position({0, 0, -4});
        Quarn::SceneLinkRegistrator::AddLink(player);
    }

    // Position and hit points are set while the object is detached, because the hostage picks its
    // stage and first state on joining the world. The world then owns it and the returned pointer
    // is only borrowed.
    Hostage* AddHostage(glm::vec3 position, int hitPoints = 3) {
        auto object = world.CreateDetached("Hostage");
        object->transform().position(position);
        object->AddComponent<SharedObject>();
        auto* hostage = object->AddComponent<Hostage>();
        Field<Health>(*hostage, "_health") = Health(hitPoints);
        world.Attach(std::move(object));
        return hostage;
    }

    // The AI is created inside the build callback, which Spawn runs, so *aiOut is filled by the
    // time this returns. The enemy owns the AI; the pointer is good only while that enemy lives.
    template <class Ai>
    Enemy* SpawnWithAi(glm::vec3 position, Ai** aiOut) {
        Options options;
        options.position = position;
        options.build = [&](Engine::SceneObject& root, Enemy& enemy) {
            auto* agent = root.AddComponent<Engine::NavMeshAgent>();
            agent->speed(4.0f);
            Field<Engine::Ref<Engine::NavMeshAgent>>(enemy, "_navAgent") = agent;
            auto ai = std::make_unique<Ai>();
            *aiOut = ai.get();
            // The raw pointer is taken before this move, which leaves the local one empty.
            Field<std::unique_ptr<Quarn::Behaviour>>(enemy, "_aiBehaviour") = std::move(ai);
        };
        return Spawn(options);
    }

    void Strike(Enemy& enemy, const char* name) {
        // The event is handled within this call, so tests can check its effect on the next line
        // without running a frame.
        enemy.GetComponent<SharedObject>()->GetInternalEvent<AnimEvent>().Invoke(AnimEvent{name});
    }

    // Frames until `done` holds, at most `limit`; whether it held.
    template <class Done>
    bool FramesUntil(Done done, int limit = 600) {
        // The condition is checked before each frame, so one that already holds costs no frame,
        // and once more after the last. The default limit of 600 frames is 10 s.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.Frame(1.0f / 60);
        }
        return done();
    }

    TargetProbe* player = nullptr;
};

TEST_F(AiTest, VictimsAreHostagesInListOrderThenThePlayer) {
    Hostage* first = AddHostage({2, 0, 3});
    Hostage* second = AddHostage({-2, 0, 1});  // nearer to the enemy side; order still wins
    ASSERT_EQ(first->state(), Hostage::State::Fear);
    ASSERT_EQ(first->stage(), stage);

    // The first argument is the victim chosen so far. It is kept while it lives; otherwise the
    // first hostage left in the list is taken, then a living player, then null.
    EXPECT_EQ(DefaultAi::FindTarget(nullptr, stage, player), first);
    // Both hostages are alive here, yet they do not draw the enemy away from a player it has
    // already chosen.
    EXPECT_EQ(DefaultAi::FindTarget(player, stage, player), player) << "a living victim stays chosen";
    first->TakeDamage(3);
    EXPECT_EQ(DefaultAi::FindTarget(first, stage, player), second);
    second->TakeDamage(3);
    EXPECT_EQ(DefaultAi::FindTarget(second, stage, player), player);
    player->TakeDamage(10);
    EXPECT_EQ(DefaultAi::FindTarget(player, stage, player), nullptr);
    EXPECT_EQ(DefaultAi::FindTarget(nullptr, nullptr, nullptr), nullptr);
}

TEST_F(AiTest, MeleeEnemyWalksToThePlayerAndStrikesOnlyWhileAttacking) {
    DefaultAi* ai = nullptr;
    // It starts 11 units from the player, far outside the reach of 3, so there is a walk to
    // observe first.
    Enemy* enemy = SpawnWithAi<DefaultAi>({0, 0, 7}, &ai);
    StartRunOnStage();
    ASSERT_EQ(enemy->state(), State::AttackPlayer);
    ASSERT_TRUE(FramesUntil([&] { return ai->state() == DefaultAi::State::Pursuit; }));
    Strike(*enemy, "attack");
    EXPECT_EQ(player->health.current(), 10) << "a hit frame while walking does nothing";

    ASSERT_TRUE(FramesUntil([&] { return ai->state() == DefaultAi::State::Attack; }));
    const float distance = glm::distance(enemy->transform().position(), player->transform().position());
    EXPECT_LT(distance, 3.0f);
    EXPECT_GT(distance, 2.0f) << "it stops at the player's reach, not on top of it";
    // The right state with the wrong event name: a release frame does no melee damage.
    Strike(*enemy, "throw");
    EXPECT_EQ(player->health.current(), 10);
    Strike(*enemy, "attack");
    EXPECT_EQ(player->health.current(), 9);
}

TEST_F(AiTest, AttackerWalksAgainOnlyPastReachLessSlack) {
    struct Case {
        float distance;
        DefaultAi::State expected;
    };
    // With a reach of 3 the two distances enclose the limit: 2.85 still holds the attack and 2.95
    // breaks it, so the slack lies between 0.05 and 0.15.
    for (const Case& c : {Case{2.85f, DefaultAi::State::Attack}, Case{2.95f, DefaultAi::State::Pursuit}}) {
        SCOPED_TRACE(c.distance);
        player->transform().position({0, 0, -4});
        DefaultAi* ai = nullptr;
        Enemy* enemy = SpawnWithAi<DefaultAi>({0, 0, 1}, &ai);
        StartRunOnStage();
        ASSERT_TRUE(FramesUntil([&] { return ai->state() == DefaultAi::State::Attack; }));
        auto* agent = enemy->GetComponent<Engine::NavMeshAgent>();
        // The player is moved instead of the enemy, and measured from the agent's own position, so
        // the gap is the wanted distance along z.
        player->transform().position(agent->nextPosition() + glm::vec3(0, 0, -c.distance));
        world.Frame(1.0f / 60);
        EXPECT_EQ(ai->state(), c.expected);
        // Removed at once, so that the second case has no attacker left over from the first.
        world.DestroyImmediate(&enemy->sceneObject());
    }
}

// A hostage's reach is short: the attacker must stop well inside it, or it
// would walk again at once and never reach a hit frame.
TEST_F(AiTest, AttackerThatReachesAHostageHoldsItsAttackAndStrikesItDown) {
    Hostage* hostage = AddHostage({2, 0, 0});
    DefaultAi* ai = nullptr;
    Enemy* enemy = SpawnWithAi<DefaultAi>({2, 0, 6}, &ai);
    StartRunOnStage();
    ASSERT_TRUE(FramesUntil([&] { return ai->state() == DefaultAi::State::Attack; }));
    // The player is alive too, but a hostage on the stage comes first.
    EXPECT_EQ(ai->target(), hostage);
    int walkedAgain = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame(1.0f / 60);
        // The comparison adds 1 for each frame spent outside the attack, so even a single frame of
        // walking in this second fails the test.
        walkedAgain += ai->state() != DefaultAi::State::Attack;
    }
    EXPECT_EQ(walkedAgain, 0);
    // A hit takes one point, so three use up the hostage's default three.
    for (int strike = 0; strike < 3; ++strike) Strike(*enemy, "attack");
    EXPECT_EQ(hostage->state(), Hostage::State::Die);
    EXPECT_TRUE(runFlags.isDeadHostage);
}

TEST_F(AiTest, AttackerIdlesWhenItsOnlyVictimDies) {
    DefaultAi* ai = nullptr;
    Enemy* enemy = SpawnWithAi<DefaultAi>({0, 0, 0}, &ai);
    StartRunOnStage();
    ASSERT_TRUE(FramesUntil([&] { return ai->state() == DefaultAi::State::Attack; }));
    player->TakeDamage(10);
    // One frame is enough for the AI to see that its victim is dead and that nobody is left to
    // choose.
    world.Frame(1.0f / 60);
    EXPECT_EQ(ai->state(), DefaultAi::State::Idle);
    Strike(*enemy, "attack");  // a late hit frame
    EXPECT_EQ(player->health.current(), 0);
}

TEST_F(AiTest, HostageDiesOnItsLastHitPointAndIgnoresLaterStrikes) {
    Hostage* worn = AddHostage({1, 0, 1}, 3);
    // Death comes with the third single point. The second hostage below takes all its damage in
    // one blow.
    for (int i = 0; i < 3; ++i) worn->TakeDamage(1);
    EXPECT_EQ(worn->state(), Hostage::State::Die);
    EXPECT_TRUE(runFlags.isDeadHostage);
    EXPECT_EQ(stage->GetComponent<Client::Stages::StageHostageList>()->Count(), 0) << "the dead leave the list";

    Hostage* struck = AddHostage({-1, 0, 1}, 3);
    // Five points against three: health stops at 0 and does not go to -2.
    struck->TakeDamage(5);
    EXPECT_EQ(struck->state(), Hostage::State::Die);
    EXPECT_EQ(struck->health().current(), 0);
}

TEST_F(AiTest, HostageCheersOnceTheStageHasNoEnemyAndLooksAreDrawnToIt) {
    Enemy* waiting = Spawn();  // registered on the stage while it waits
    Hostage* hostage = AddHostage({1, 0, 1});
    Frames(3);
    EXPECT_EQ(hostage->state(), Hostage::State::Fear) << "a waiting enemy keeps it afraid";

    // Counted while the enemy's own entry is still in. That entry leaves, while its last look and
    // the hostage's arrive: -1 + 1 + 1 gives one more.
    const int targets = stage->PlayerTargets_Count();
    waiting->TakeDamage(1, "shuriken");
    Frames(3);
    EXPECT_EQ(hostage->state(), Hostage::State::Happy);
    EXPECT_EQ(stage->GetComponent<Client::Stages::StageHostageList>()->Count(), 0);
    EXPECT_EQ(stage->PlayerTargets_Count(), targets + 1) << "the enemy's entry left; its last look and the hostage's came";
    // Two looks compete here. The hostage's sits one unit above its position, which tells it from
    // the enemy's.
    Engine::Transform* look = stage->PlayerTargets_GetMeleeTarget({0, 0, 0});
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->position(), hostage->transform().position() + glm::vec3(0, 1, 0)) << "priority 11 wins";
    hostage->TakeDamage(5);
    EXPECT_TRUE(hostage->isAlive()) << "a rescued hostage ignores strikes";
    EXPECT_FALSE(runFlags.isDeadHostage);
}

TEST_F(AiTest, HostageOffEveryStageStaysIdle) {
    // This point lies outside the stage, so the hostage finds none on joining and has no state to
    // start from.
    Hostage* lost = AddHostage({40, 0, 40});
    EXPECT_EQ(lost->state(), Hostage::State::None);
    EXPECT_EQ(lost->stage(), nullptr);
    Frames(2);
    EXPECT_EQ(lost->state(), Hostage::State::None);
}

// A crate of two pieces under a unit-mass body that feels only its own gravity.
struct BoxTest : AiTest {
    // The crate has no speed of its own yet: unless SetVelocityWithPoint follows, it drops from
    // rest.
    BoxProjectile* Throw(glm::vec3 from) {
        auto object = BuildBox(from);
        auto* box = object->GetComponent<BoxProjectile>();
        world.Attach(std::move(object));
        return box;
    }
    // Pieces are kept off the crate's layer, so a ray cast against that layer alone meets the
    // whole crate's shape and not its pieces.
    static constexpr int PieceLayer = 12;

    // The caller owns the detached crate. Throw hands it to the world, while the boss test keeps
    // it out of the world as a template.
    std::unique_ptr<Engine::SceneObject> BuildBox(glm::vec3 from) {
        auto object = world.CreateDetached("Box");
        object->layer(EnemyLayer);
        object->transform().position(from);
        object->AddComponent<Engine::BoxCollider>()->size({0.6f, 0.6f, 0.6f});
        auto* body = object->AddComponent<Engine::Rigidbody>();
        body->mass(1.0f);
        // World gravity on top of the crate's own would upset the flight times worked out in the
        // tests.
        body->useGravity(false);
        // The pieces have shapes but no bodies. Bodies appear on them when the crate breaks, which
        // is how the tests count the break.
        for (const char* name : {"PieceA", "PieceB"}) {
            auto piece = world.CreateDetached(name);
            piece->layer(PieceLayer);
            piece->AddComponent<Engine::BoxCollider>()->size({0.3f, 0.3f, 0.3f});
            object->AddChild(std::move(piece));
        }
        auto* box = object->AddComponent<BoxProjectile>();
        Field<Engine::Ref<Engine::Rigidbody>>(*box, "_body") = body;
        Field<glm::vec3>(*box, "_gravity") = glm::vec3(0, -10, 0);
        return object;
    }
};

TEST_F(BoxTest, AimedCratePassesThePointFourSecondsLater) {
    BoxProjectile* box = Throw({0, 0, 0});
    // With 4 s of flight, x needs 8 / 4 = 2 and y needs half of 10 * 4 = 20, so that the rise and
    // the fall cancel out.
    box->SetVelocityWithPoint({8, 0, 0});
    auto* body = box->GetComponent<Engine::Rigidbody>();
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 20.0f, 1e-4f);
    // 200 steps of 0.02 s make the 4 s. The height is 20 * 4 - 5 * 16 = 0 in exact terms; stepping
    // can end about 0.4 lower, hence the wider tolerance on y.
    for (int step = 0; step < 200; ++step) world.Frame(0.02f);
    const glm::vec3 at = box->transform().position();
    EXPECT_NEAR(at.x, 8.0f, 0.3f);
    EXPECT_NEAR(at.y, 0.0f, 0.5f);
}

TEST_F(BoxTest, CrateFallsApartOnceAndHurtsTheVictimItReaches) {
    BoxProjectile* shot = Throw({5, 20, 5});
    shot->TakeDamage(1, "fireball");
    world.Frame(0.02f);
    // The crate is already broken, so this second hit must not break it again or add more bodies.
    shot->TakeDamage(1, "ice-freeze");
    world.Frame(0.02f);
    EXPECT_FALSE(shot->isAlive());
    EXPECT_EQ(shot->sceneObject().GetComponentsInChildren<Engine::Rigidbody>().size(), 2u)
        << "one body per piece, none for the crate";

    // Start and aim point are both one unit above the player's position, six units apart along z.
    BoxProjectile* flying = Throw(player->transform().position() + glm::vec3(0, 1, 6));
    flying->victim(player);
    flying->SetVelocityWithPoint(player->transform().position() + glm::vec3(0, 1, 0));
    // The aimed flight takes 4 s, which is 240 frames, so 300 leave some room.
    EXPECT_TRUE(FramesUntil([&] { return !flying->isAlive(); }, 300));
    EXPECT_EQ(player->health.current(), 9);
}

TEST_F(BoxTest, CrateThatMissesFallsApartOnLandingAndLeavesNoShapeInTheAir) {
    BoxProjectile* dropped = Throw({8, 3, 8});
    Field<Engine::LayerMask>(*dropped, "_landMask") = Engine::LayerMask{1};  // the ground's layer
    // A fall of 3 units at 10 units per second squared takes about 0.8 s, some 46 frames.
    EXPECT_TRUE(FramesUntil([&] { return !dropped->isAlive(); }, 200));
    EXPECT_LT(dropped->position().y, 0.6f) << "it broke on the ground, not before";
    // The velocity can still be asked for after the break and is then zero.
    EXPECT_EQ(dropped->velocity(), glm::vec3(0));

    BoxProjectile* shot = Throw({-6, 6, 6});
    Field<Engine::LayerMask>(*shot, "_landMask") = Engine::LayerMask{1};
    shot->TakeDamage(1, "fireball");
    world.Frame(0.02f);
    // The ray starts 4 units above the place of the crate and runs 20 units straight down through
    // it, so a shape left behind would be hit.
    Engine::RaycastHit hit;
    EXPECT_FALSE(world.System<Engine::PhysicsWorld>().Raycast({-6, 10, 6}, {0, -1, 0}, hit, 20,
                                                              Engine::LayerMask{1 << EnemyLayer}))
        << "the whole crate's shape went with its body";
    EXPECT_EQ(player->health.current(), 10);
}

TEST_F(BoxTest, BossWalksItsLegsAndThrowsOnlyOnTheReleaseFrame) {
    auto* a = world.CreateObject("PointA");
    a->transform().position({4, 0, 3});
    auto* b = world.CreateObject("PointB");
    b->transform().position({-4, 0, 3});
    auto* hand = world.CreateObject("Hand");
    hand->transform().position({0, 2, 2});
    BossThrowerAi* ai = nullptr;
    Enemy* boss = SpawnWithAi<BossThrowerAi>({0, 0, 3}, &ai);
    // The AI's points are set after the spawn but before the run starts, which is when it picks
    // its first leg.
    Field<Engine::Ref<Engine::Transform>>(*ai, "_pointA") = &a->transform();
    Field<Engine::Ref<Engine::Transform>>(*ai, "_pointB") = &b->transform();
    Field<Engine::Ref<Engine::Transform>>(*ai, "_throwPoint") = &hand->transform();
    // Held for the whole test, since the boss copies its crates from it. It is not attached, so
    // searches of the world do not count it.
    std::unique_ptr<Engine::SceneObject> crate = BuildBox({0, 0, 0});
    Field<Engine::Ref<BoxProjectile>>(*ai, "_boxProjectileTemplate") = crate->GetComponent<BoxProjectile>();
    StartRunOnStage();
    ASSERT_EQ(ai->state(), BossThrowerAi::State::MoveToPoint);
    // Leg 1 leads to point A; after a throw the id becomes 2 and the way leads to B.
    EXPECT_EQ(ai->pointsWayId(), 1);
    Strike(*boss, "throw");
    EXPECT_EQ(ai->state(), BossThrowerAi::State::MoveToPoint) << "a release frame while walking is ignored";
    EXPECT_TRUE(world.FindObjectsOfType<BoxProjectile>().empty());

    ASSERT_TRUE(FramesUntil([&] { return ai->state() == BossThrowerAi::State::Throw; }));
    EXPECT_LT(glm::distance(boss->transform().position(), a->transform().position()), 0.6f);
    // A melee hit frame must not release the crate, so the boss stays in its throw.
    Strike(*boss, "attack");
    EXPECT_EQ(ai->state(), BossThrowerAi::State::Throw);
    // Crate, next state and next destination all come from this one event. No frame runs before
    // the checks, so the crate is still exactly at the hand.
    Strike(*boss, "throw");
    EXPECT_EQ(ai->state(), BossThrowerAi::State::MoveToPoint);
    EXPECT_EQ(ai->pointsWayId(), 2);
    ASSERT_EQ(world.FindObjectsOfType<BoxProjectile>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<BoxProjectile>()[0]->transform().position(), hand->transform().position());
    EXPECT_EQ(boss->GetComponent<Engine::NavMeshAgent>()->destination(), b->transform().position());
}

}  // namespace
