/*
 * Steps a small world frame by frame and checks what ParticleSystem emits, how its particles move
 * and when it ends. The fixture makes effects whose particles stand still and outlive nearly every
 * run, and a test then changes just the settings it is about, before the first frame. A burst at
 * time 0 is born in that frame and has not moved by its end, so the first Run(1) shows spawn
 * points and later frames measure age from zero. Mesh tests bind a surface that counts its reads,
 * and the last test takes its effect from scene JSON.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/effects/EffectsTypes.h"
#include "engine/effects/IMeshSurface.h"
#include "engine/effects/ParticleSystem.h"

namespace {

using Engine::ParticleSettings;
using Engine::ParticleSystem;

// One world-space triangle in the plane y = 5, facing up, at height `y`
// once moved; counts how often its triangles are read.
struct FlatSurface : Engine::Component, Engine::IMeshSurface {
    float y = 5;
    // The effect compares this between steps: an unchanged non-zero value lets it keep its last
    // measurement, while 0 means unknown and has the triangles read again.
    uint64_t version = 0;
    // Mutable because Triangle is const. With a single triangle, one read equals one full
    // measurement of the surface.
    mutable int reads = 0;
    size_t triangleCount() const override { return 1; }
    void Triangle(size_t, glm::vec3 out[3]) const override {
        ++reads;
        // The winding decides the normal: the edges (0, 0, 1) and (1, 0, 0) have the cross product
        // (0, 1, 0), so swapping two corners would turn emission downwards.
        out[0] = {0, y, 0};
        out[1] = {0, y, 1};
        out[2] = {1, y, 0};
    }
    uint64_t surfaceVersion() const override { return version; }
};

struct ParticleSystemTest : ::testing::Test {
    Engine::World world;

    // Still particles that live 10 s: counts show emission alone.
    ParticleSystem* MakeEffect(const char* name, Engine::Transform* parent = nullptr) {
        // The object is already in the world here, so callers finish the settings before they run
        // the first frame.
        auto* effect = world.CreateObject(name, parent)->AddComponent<ParticleSystem>();
        ParticleSettings& s = effect->settings();
        // Speed and lifetime are ranges from min to max; equal ends take the chance out of them
        // and make results exact.
        s.startSpeed = {0, 0};
        s.startLifetime = {10, 10};
        s.rateOverTime = 0;
        s.shape.type = Engine::ParticleShapeType::Point;
        return effect;
    }
    // Ten frames of the default step make one second, which the expected numbers below rely on.
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
};

// 15 a second is 1.5 a frame: the first frame emits one and carries 0.5 over. Dropping that
// remainder would give 10 after ten frames, not 15.
TEST_F(ParticleSystemTest, RateEmitsEvenlyAndCarriesFractions) {
    ParticleSystem* effect = MakeEffect("fx");
    effect->settings().rateOverTime = 15;
    Run(1);
    EXPECT_EQ(effect->particles().size(), 1u);
    Run(9);
    EXPECT_EQ(effect->particles().size(), 15u);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAlsoWhenAFrameSpansCycles) {
    ParticleSystem* effect = MakeEffect("fx");
    effect->settings().duration = 1;
    effect->settings().bursts = {{0, 5}, {0.5f, 3}};
    Run(1);
    EXPECT_EQ(effect->particles().size(), 5u);
    // Now at 2.3 s: two full cycles of 5 + 3 and the third's opening 5 make 21.
    Run(22);  // into the third cycle, short of its second burst
    EXPECT_EQ(effect->particles().size(), 21u);
    // From 2.3 s to 5.3 s the frame passes the bursts at 2.5, 3.5 and 4.5 (3 each) and those at 3,
    // 4 and 5 (5 each): 24 more, so 45.
    world.Frame(3.0f);  // one frame across three more cycles
    EXPECT_EQ(effect->particles().size(), 45u);
}

TEST_F(ParticleSystemTest, NonLoopingEffectStopsEmittingAndEndsWhenItsParticlesDie) {
    ParticleSystem* effect = MakeEffect("fx");
    ParticleSettings& s = effect->settings();
    s.duration = 1;
    s.looping = false;
    s.rateOverTime = 10;
    s.startLifetime = {0.5f, 0.5f};
    // One second uses up the only cycle, but the particles born last still have about half a
    // second to live, so the effect counts as playing though it no longer emits.
    Run(10);
    EXPECT_FALSE(effect->isEmitting());
    EXPECT_TRUE(effect->isPlaying());
    // 0.5 s later the youngest particle has reached its lifetime as well, and only then do
    // isPlaying and IsAlive turn false.
    Run(5);
    EXPECT_TRUE(effect->particles().empty());
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlayAndPlayRestartsTheCycle) {
    // Built detached so that playOnAwake is already off when the object enters the world;
    // MakeEffect adds its component to an object that is in the world from the start.
    auto detached = world.CreateDetached("fx");
    auto* effect = static_cast<ParticleSystem*>(
        detached->AddComponent(Engine::TypeOf<ParticleSystem>()));
    effect->settings().playOnAwake = false;
    effect->settings().looping = false;
    effect->settings().bursts = {{0, 4}};
    effect->settings().rateOverTime = 0;
    effect->settings().startLifetime = {10, 10};
    // Ownership passes to the world here; the raw effect pointer stays in use, since the component
    // lives on with its object.
    world.Attach(std::move(detached));
    Run(3);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->particles().empty());
    effect->Play();
    Run(1);
    EXPECT_EQ(effect->particles().size(), 4u);
    effect->Play();  // a reused effect bursts again; live particles stay
    Run(1);
    EXPECT_EQ(effect->particles().size(), 8u);
}

TEST_F(ParticleSystemTest, StopReachesChildrenAndEitherLetsParticlesRunOutOrClearsThem) {
    ParticleSystem* parent = MakeEffect("fx");
    ParticleSystem* child = MakeEffect("fx-child", &parent->transform());
    for (ParticleSystem* effect : {parent, child}) {
        effect->settings().rateOverTime = 10;
        effect->settings().startLifetime = {1, 1};
    }
    Run(5);
    // With false the stop is for this effect alone, so the child goes on emitting.
    parent->Stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isEmitting());

    // The parent has stopped already, yet the call must still go down to the child: children are
    // included by default.
    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    EXPECT_EQ(child->particles().size(), 5u);
    // The child's five particles were born in frames 1 to 5 and live 1 s. At frame 10 the oldest
    // is 0.9 s old, so all five remain; by frame 15 the youngest has reached 1 s too.
    Run(5);
    EXPECT_EQ(child->particles().size(), 5u) << "particles run out at their own pace";
    Run(5);
    EXPECT_FALSE(child->IsAlive());

    // Play reaches the children as well, and revives a child that had run out completely.
    parent->Play();
    Run(5);
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent->particles().empty());
    EXPECT_TRUE(child->particles().empty());
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEffectWorldParticlesStay) {
    ParticleSystem* local = MakeEffect("local");
    ParticleSystem* inWorld = MakeEffect("world");
    inWorld->settings().simulationSpace = Engine::ParticleSimulationSpace::World;
    for (ParticleSystem* effect : {local, inWorld}) effect->settings().bursts = {{0, 1}};
    // Both particles are born at the origin before the effects move, so any later difference comes
    // from the simulation space alone.
    Run(1);
    for (ParticleSystem* effect : {local, inWorld}) effect->transform().position({3, 0, 0});
    Run(1);
    // A local particle is stored relative to its effect and WorldPosition applies the transform on
    // reading; a world particle is stored where it was born, and the transform is left out.
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), glm::vec3(3, 0, 0));
    EXPECT_EQ(inWorld->WorldPosition(inWorld->particles()[0]), glm::vec3(0));
}

TEST_F(ParticleSystemTest, GravityModifierScalesTheWorldsPull) {
    ParticleSystem* effect = MakeEffect("fx");
    effect->settings().gravityModifier = 0.5f;
    effect->settings().bursts = {{0, 1}};
    Run(1);
    // Kept apart from the birth frame so that exactly one second of pull adds up: 0.5 * 9.81 * 1 =
    // 4.905 downwards.
    Run(10);
    EXPECT_NEAR(effect->particles()[0].velocity.y, -4.905f, 1e-3f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
    ParticleSystem* effect = MakeEffect("fx");
    ParticleSettings& s = effect->settings();
    s.bursts = {{0, 1}};
    s.startSize = {2, 2};
    s.startColor = {1, 0.5f, 1, 1};
    // Runs from 1 at birth to 0 at death. Curve and gradient are read at age divided by lifetime
    // and multiply the start values, they do not replace them.
    s.sizeOverLifetime = Engine::Curve::Linear(0, 1, 1, 0);
    s.colorOverLifetime = Engine::ColorGradient({{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}});
    Run(1);
    EXPECT_FLOAT_EQ(effect->particles()[0].size, 2);
    Run(25);  // 2.5 s of 10: a quarter of its life
    const Engine::Particle& p = effect->particles()[0];
    // At 0.25 of its life the curve gives 0.75, so the size is 2 * 0.75 = 1.5. The gradient's
    // alpha falls likewise to 0.75, while green stays at 0.5 * 1.
    EXPECT_NEAR(p.size, 1.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, ConeAndBoxStayWithinTheirShapes) {
    ParticleSystem* cone = MakeEffect("cone");
    cone->settings().shape.type = Engine::ParticleShapeType::Cone;
    cone->settings().shape.radius = 0.5f;
    cone->settings().shape.angle = 30;
    ParticleSystem* box = MakeEffect("box");
    box->settings().shape.type = Engine::ParticleShapeType::Box;
    box->settings().shape.size = {2, 4, 6};
    for (ParticleSystem* effect : {cone, box}) {
        effect->settings().startSpeed = {1, 1};
        // Positions and directions are random within the shape, so a large burst is checked
        // against bounds and not against exact values.
        effect->settings().bursts = {{0, 200}};
    }
    Run(1);
    for (const Engine::Particle& p : cone->particles()) {
        // The cone opens along z, so the base disc is measured in x and y alone.
        EXPECT_LE(glm::length(glm::vec2(p.position)), 0.5f + 1e-5f);
        // At speed 1 the z part of the velocity is the cosine of the lean; a lean of at most 30
        // degrees keeps it at or above 0.866.
        EXPECT_GE(p.velocity.z, std::cos(glm::radians(30.0f)) - 1e-5f);
    }
    for (const Engine::Particle& p : box->particles()) {
        // Box sizes are full edge lengths around the centre: a height of 4 reaches 2 either way.
        EXPECT_LE(glm::abs(p.position.y), 2 + 1e-5f);
        EXPECT_EQ(p.velocity, glm::vec3(0, 0, 1));
    }
}

TEST_F(ParticleSystemTest, RimsAndEvenRingsKeepToTheirRadius) {
    ParticleSystem* shell = MakeEffect("sphere-shell");
    shell->settings().shape.type = Engine::ParticleShapeType::Sphere;
    ParticleSystem* rim = MakeEffect("cone-rim");
    rim->settings().shape.type = Engine::ParticleShapeType::Cone;
    rim->settings().shape.angle = 30;
    ParticleSystem* ring = MakeEffect("ring");
    ring->settings().shape.type = Engine::ParticleShapeType::Circle;
    // A fraction of a full turn: each particle is placed a quarter turn after the one before, in
    // place of a random angle.
    ring->settings().shape.arcStep = 0.25f;
    ParticleSystem* disc = MakeEffect("disc");
    disc->settings().shape.type = Engine::ParticleShapeType::Circle;
    // The share of the radius that is filled, counted from the rim inwards: 0.5 of radius 2 leaves
    // distances 1 to 2, and 0 leaves the rim alone.
    disc->settings().shape.radiusThickness = 0.5f;
    for (ParticleSystem* effect : {shell, rim, ring}) effect->settings().shape.radiusThickness = 0;
    for (ParticleSystem* effect : {shell, rim, ring, disc}) {
        effect->settings().shape.radius = 2;
        effect->settings().startSpeed = {1, 1};
        effect->settings().bursts = {{0, 8}};
    }
    Run(1);
    for (const Engine::Particle& p : shell->particles()) EXPECT_NEAR(glm::length(p.position), 2, 1e-4f);
    for (const Engine::Particle& p : rim->particles()) {
        EXPECT_NEAR(glm::length(glm::vec2(p.position)), 2, 1e-4f);
        EXPECT_NEAR(p.velocity.z, std::cos(glm::radians(30.0f)), 1e-4f) << "the rim leans out by the full angle";
    }
    // The circle lies in the plane y = 0 and is walked from +x towards +z. Eight particles go
    // round twice, hence i % 4, and halving a point of length 2 gives the outward direction at
    // speed 1.
    const glm::vec3 quarterTurns[] = {{2, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {0, 0, -2}};
    for (size_t i = 0; i < 8; ++i) {
        const Engine::Particle& p = ring->particles()[i];
        EXPECT_NEAR(glm::distance(p.position, quarterTurns[i % 4]), 0, 1e-4f) << i;
        EXPECT_NEAR(glm::distance(p.velocity, quarterTurns[i % 4] / 2.0f), 0, 1e-4f) << "outwards " << i;
    }
    for (const Engine::Particle& p : disc->particles()) {
        EXPECT_EQ(p.position.y, 0);
        EXPECT_GE(glm::length(p.position), 1 - 1e-4f);
        EXPECT_LE(glm::length(p.position), 2 + 1e-4f);
    }
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheFirstCycleBack) {
    ParticleSystem* effect = MakeEffect("fx");
    // Falls between two frames on purpose: after three frames the clock is at 0.3 s and nothing is
    // out; the fourth, at 0.4 s, passes the delay and fires the burst.
    effect->settings().startDelay = 0.35f;
    effect->settings().looping = false;
    effect->settings().duration = 1;
    effect->settings().bursts = {{0, 3}};
    Run(3);
    EXPECT_TRUE(effect->particles().empty());
    EXPECT_TRUE(effect->IsAlive()) << "waiting counts as emitting";
    Run(1);
    EXPECT_EQ(effect->particles().size(), 3u);
    // The three live particles are kept, so the count holds at 3 through the new delay and then
    // becomes 6.
    effect->Play();  // a replay waits again
    Run(3);
    EXPECT_EQ(effect->particles().size(), 3u);
    Run(1);
    EXPECT_EQ(effect->particles().size(), 6u);
}

TEST_F(ParticleSystemTest, DragSpeedCurveDriftAndOrbitShapeTheMotion) {
    auto make = [&](const char* name) {
        ParticleSystem* effect = MakeEffect(name);
        effect->settings().shape.type = Engine::ParticleShapeType::Circle;
        effect->settings().shape.arcStep = 1;  // every particle at (1, 0, 0), moving along +x
        effect->settings().shape.radiusThickness = 0;
        effect->settings().startSpeed = {1, 1};
        effect->settings().bursts = {{0, 1}};
        return effect;
    };
    ParticleSystem* dragged = make("drag");
    dragged->settings().drag = 0.5f;
    ParticleSystem* stopped = make("speed-curve");
    // Zero over the whole life. The curve scales the movement made with the velocity and leaves
    // the stored velocity itself alone.
    stopped->settings().speedOverLifetime = Engine::Curve::Linear(0, 0, 1, 0);
    ParticleSystem* drifting = make("drift");
    drifting->settings().startSpeed = {0, 0};
    drifting->settings().velocityOverLifetime = {0, 2, 0};
    ParticleSystem* orbiting = make("orbit");
    orbiting->settings().startSpeed = {0, 0};
    orbiting->settings().orbitalSpeed = 90;
    orbiting->settings().simulationSpace = Engine::ParticleSimulationSpace::World;
    // Set before the first frame, so the world-space particle is born at (6, 0, 0), one unit from
    // the axis it circles.
    orbiting->transform().position({5, 0, 0});
    Run(1);
    Run(10);  // one second after birth
    // Drag is taken step by step: 0.5 * 0.1 s removes 5 % each frame, so ten frames leave 0.95 to
    // the tenth power, about 0.599. Another frame time would give a slightly different value.
    EXPECT_NEAR(dragged->particles()[0].velocity.x, std::pow(0.95f, 10.0f), 1e-4f);
    const Engine::Particle& still = stopped->particles()[0];
    EXPECT_EQ(still.position, glm::vec3(1, 0, 0)) << "no share of the velocity moves it";
    EXPECT_EQ(still.velocity, glm::vec3(1, 0, 0)) << "it keeps its heading";
    EXPECT_NEAR(glm::distance(drifting->particles()[0].position, glm::vec3(1, 2, 0)), 0, 1e-4f);
    // A quarter turn about the effect's upright axis, from (6, 0, 0) round to (5, 0, -1).
    EXPECT_NEAR(glm::distance(orbiting->particles()[0].position, glm::vec3(5, 0, -1)), 0, 1e-4f);
}

TEST_F(ParticleSystemTest, MeshSurfaceEmitsFromTheBoundTrianglesAlongTheirNormal) {
    auto* surface = world.CreateObject("body")->AddComponent<FlatSurface>();
    ParticleSystem* effect = MakeEffect("fx");
    // The surface gives world-space corners, so this offset must not lift the particles: they have
    // to appear at y = 5, not 7.
    effect->transform().position({0, 2, 0});
    effect->settings().startSpeed = {1, 1};
    effect->settings().bursts = {{0, 50}};
    effect->BindMeshSurface(surface);
    Run(1);
    ASSERT_EQ(effect->particles().size(), 50u);
    for (const Engine::Particle& p : effect->particles()) {
        glm::vec3 at = effect->WorldPosition(p);
        EXPECT_NEAR(at.y, 5, 1e-5f);
        // x + z = 1 is the slanted edge of the triangle, so points beyond it would lie outside the
        // mesh.
        EXPECT_LE(at.x + at.z, 1 + 1e-5f);
        EXPECT_NEAR(p.velocity.y, 1, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, AStillSurfaceIsMeasuredOnceAndAMovedOneAgain) {
    auto* surface = world.CreateObject("body")->AddComponent<FlatSurface>();
    ParticleSystem* effect = MakeEffect("fx");
    // Two particles a frame, so every step needs the surface and a reading that was kept shows up
    // in the count.
    effect->settings().rateOverTime = 20;
    effect->BindMeshSurface(surface);
    surface->version = 7;
    Run(5);
    EXPECT_EQ(surface->reads, 1) << "standing still";
    // Shape and version change together; with the old version the effect would go on emitting from
    // the kept height 5.
    surface->y = 9;
    surface->version = 8;
    Run(1);
    EXPECT_EQ(surface->reads, 2);
    // New particles are added at the end, so the last one was born on the moved surface.
    EXPECT_NEAR(effect->WorldPosition(effect->particles().back()).y, 9, 1e-5f) << "emits where it moved to";
    surface->version = 0;  // unknown: every step
    Run(3);
    // Two reads so far plus one for each of the three frames.
    EXPECT_EQ(surface->reads, 5);
}

TEST_F(ParticleSystemTest, EffectsOnOneBodyShareOneMeasurementAFrame) {
    auto* surface = world.CreateObject("body")->AddComponent<FlatSurface>();
    std::vector<ParticleSystem*> effects{MakeEffect("embers"), MakeEffect("ash"), MakeEffect("smoke")};
    for (ParticleSystem* effect : effects) {
        effect->settings().rateOverTime = 20;
        effect->BindMeshSurface(surface);
    }
    // Without sharing, three effects over four frames would read the triangle 12 times.
    Run(4);  // version unknown: measured every frame, but once for all three
    EXPECT_EQ(surface->reads, 4);
    surface->y = 9;
    Run(1);
    for (ParticleSystem* effect : effects)
        EXPECT_NEAR(effect->WorldPosition(effect->particles().back()).y, 9, 1e-5f) << "each emits where it moved to";
}

TEST_F(ParticleSystemTest, DisabledEffectIsFrozen) {
    ParticleSystem* effect = MakeEffect("fx");
    effect->settings().rateOverTime = 10;
    Run(2);
    effect->enabled(false);
    // A running effect would have added ten more in this second; the two already out are neither
    // joined by others nor removed.
    Run(10);
    EXPECT_EQ(effect->particles().size(), 2u);
}

}  // namespace

namespace {

TEST(ParticleContentTest, EffectReadFromContentAndCopiedFromItsTemplate) {
    // Done before the scene is read, because the JSON refers to the component type by its name.
    Engine::RegisterEffectsTypes();
    Engine::World world;
    auto roots = world.System<Engine::Content>().ReadSceneJson(nlohmann::json::parse(R"({"objects": [{
        "name": "fx", "components": [{
            "type": "Engine::ParticleSystem", "duration": 2, "looping": false, "playOnAwake": false,
            "startLifetime": {"min": 1, "max": 2}, "simulationSpace": 1, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 3}],
            "shape": {"type": 3, "size": [1, 2, 3]},
            "sizeOverLifetime": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
            "colorOverLifetime": {"keys": [{"time": 0, "color": [1, 0, 0, 1]}]}}]}]})"),
                                                                 "fx.scene.json");
    // Attaching moves the object out of roots and into the world; the reference stays good because
    // the world then owns it.
    const Engine::SceneObject& original = *world.Attach(std::move(roots.at(0)));
    // The checks below look at the copy, so a setting lost in reading or in copying fails them
    // alike.
    ParticleSystem* effect = world.Instantiate(*original.GetComponent<ParticleSystem>());
    const ParticleSettings& s = effect->settings();
    EXPECT_EQ(s.duration, 2);
    EXPECT_FALSE(s.looping);
    EXPECT_EQ(s.startLifetime.max, 2);
    // Enum settings are stored as plain numbers, here 1 for World and 3 for Box, so renumbering
    // the enumerators would change the meaning of existing content.
    EXPECT_EQ(s.simulationSpace, Engine::ParticleSimulationSpace::World);
    EXPECT_EQ(s.shape.type, Engine::ParticleShapeType::Box);
    EXPECT_EQ(s.shape.size, glm::vec3(1, 2, 3));
    EXPECT_EQ(s.sizeOverLifetime.keys().size(), 2u);
    // A gradient with a single key gives that key's colour at any time.
    EXPECT_EQ(s.colorOverLifetime.Evaluate(0.5f), glm::vec4(1, 0, 0, 1));
    // playOnAwake was copied as false, so the instance waits; the three particles below come from
    // Play and the burst at time 0.
    EXPECT_FALSE(effect->isPlaying());
    effect->Play();
    world.Frame(0.1f);
    EXPECT_EQ(effect->particles().size(), 3u);
}

}  // namespace
