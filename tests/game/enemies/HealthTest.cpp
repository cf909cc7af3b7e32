/*
 * Pins down the arithmetic of Health and the way the bar and icon canvases line up with the main
 * camera. The health tests need no world: they build a Health, call Take or Heal and read it back.
 * The bar tests put together a small Engine::World by hand, run one frame and then compare
 * rotations, so the main camera has to be in place before that frame.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "game/enemies/CharacterIconsList.h"
#include "game/enemies/Health.h"
#include "game/enemies/HealthBar_InstanceCanvas.h"

namespace {

using Client::Characters::Health;

TEST(HealthTest, TakeAndHeal) {
    struct Case {
        const char* what;
        int current, max;
        enum { Take, Heal } op;
        int amount;
        // Heal rows leave this at 0, and the loop doesn't read it for them.
        int returned;  // by Take
        int after;
    } cases[] = {
        {"take nothing", 5, 10, Case::Take, 0, 0, 5},
        {"take a negative amount", 5, 10, Case::Take, -5, 0, 5},
        {"take part", 10, 10, Case::Take, 4, 4, 6},
        {"take more than is left", 3, 10, Case::Take, 10, 3, 0},
        {"take from zero", 0, 10, Case::Take, 10, 0, 0},
        {"heal nothing", 5, 10, Case::Heal, 0, 0, 5},
        {"heal a negative amount", 5, 10, Case::Heal, -3, 0, 5},
        {"heal part", 5, 10, Case::Heal, 3, 0, 8},
        {"heal past the maximum", 5, 10, Case::Heal, 7, 0, 10},
        {"heal by the largest amount", 5, 10, Case::Heal, INT_MAX, 0, 10},
    };
    for (const Case& c : cases) {
        Health health(c.current, c.max);
        // Take returns what was really removed, not what was asked: taking 10 from 3 returns 3 and
        // leaves 0, and a negative amount changes nothing. The INT_MAX row heals from 5, where a
        // plain sum would overflow int before it could be capped at 10.
        if (c.op == Case::Take) EXPECT_EQ(health.Take(c.amount), c.returned) << c.what;
        else health.Heal(c.amount);
        EXPECT_EQ(health.current(), c.after) << c.what;
        EXPECT_EQ(health.max(), c.max) << c.what;
    }
}

TEST(HealthTest, ReadOnlyProperties) {
    // The one-argument form starts full, with 4 as both current and maximum, so taking 1 leaves 3
    // / 4 = 0.75.
    Health full(4);
    EXPECT_TRUE(full.isMax());
    EXPECT_FALSE(full.isZero());
    EXPECT_FLOAT_EQ(full.normalized(), 1.0f);
    full.Take(1);
    EXPECT_FALSE(full.isMax());
    EXPECT_FLOAT_EQ(full.normalized(), 0.75f);
    full.Heal(1);
    EXPECT_TRUE(full.isMax());
    full.Take(4);
    EXPECT_TRUE(full.isZero());
    EXPECT_FLOAT_EQ(full.normalized(), 0.0f);
}

TEST(HealthBarTest, FillPassesThroughAndTheBarFacesTheScreen) {
    Engine::World world;
    Engine::SceneObject* view = world.CreateObject("Camera");
    view->AddComponent<Engine::Camera>()->isMain(true);
    view->transform().position({3, 4, -10});
    // Turned about all three axes, so a bar that only swung about the vertical one would not
    // match.
    view->transform().rotation(Engine::Math::Euler(20, 35, 10));

    Engine::SceneObject* bar = world.CreateObject("Bar");
    bar->transform().position({-5, 1, 8});
    auto* image = world.CreateObject("Fill", &bar->transform())->AddComponent<Engine::ImageWidget>();
    auto* canvas = bar->AddComponent<Client::Characters::HealthBar_InstanceCanvas>();
    canvas->barImage = image;

    // A value above 1 shows that neither the canvas nor its image clamps the fill: both read back
    // 1.5.
    canvas->fillAmount(1.5f);
    EXPECT_FLOAT_EQ(canvas->fillAmount(), 1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.5f);

    world.Frame(0.1f);
    // Parallel to the image plane wherever it stands, not turned to the camera.
    const glm::quat camera = view->transform().rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 when
    // the two agree, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(bar->transform().rotation(), camera)), 1.0f, 1e-5f);
}

// In a scene the bar and the icon row may wake before the main camera is
// enabled: they find it on a later frame instead of failing.
TEST(HealthBarTest, BarAndIconRowWokenBeforeTheCameraFaceItOnceItIsThere) {
    Engine::World world;
    auto scene = world.CreateDetached("Scene");
    Engine::SceneObject* bar = scene->AddChild(world.CreateDetached("Bar"));
    auto* canvas = bar->AddComponent<Client::Characters::HealthBar_InstanceCanvas>();
    canvas->barImage = bar->AddComponent<Engine::ImageWidget>();
    Engine::SceneObject* row = scene->AddChild(world.CreateDetached("Row"));
    auto* rowCanvas = row->AddComponent<Engine::Canvas>();
    row->AddComponent<Client::Characters::CharacterIconsList>();
    // Added after the bar and the row, so that both stand before the camera in the tree when
    // Attach brings it all into the world at once.
    Engine::SceneObject* view = scene->AddChild(world.CreateDetached("Camera"));
    auto* camera = view->AddComponent<Engine::Camera>();
    camera->isMain(true);
    view->transform().rotation(Engine::Math::Euler(15, 40, 0));
    world.Attach(std::move(scene));

    world.Frame(0.1f);
    const glm::quat facing = view->transform().rotation();
    EXPECT_NEAR(std::abs(glm::dot(bar->transform().rotation(), facing)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(row->transform().rotation(), facing)), 1.0f, 1e-5f);
    // The row's canvas was given no camera here, so it can only have it from the frame that turned
    // the row.
    EXPECT_EQ(rowCanvas->worldCamera(), camera);
}

}  // namespace
