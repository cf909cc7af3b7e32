/*
 * Checks the win screen's progress bar, labels, state parts and reward point on a flat scene built
 * from JSON. The fixture attaches the scene, finds the screen in it and runs one frame of 0.1 s
 * before the test body starts. PlayProgressBar takes its first step within the call and the later
 * ones in World::Frame, so the tests count frames to know how far the bar has come. They read
 * fills, texts and active flags back from the scene's objects by name.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/UiTypes.h"
#include "game/ui/WinScreen.h"

namespace {

using Client::Ui::WinScreen;

// The win screen's parts, flat under its root.
constexpr const char* kWinScene = R"({"objects": [{
    "name": "WinScreen",
    "components": [{"type": "Client::Ui::WinScreen",
        "rewardLabel": {"ref": "reward"}, "_progressBarLabel": {"ref": "percent"},
        "_progressBarAmountImage": {"ref": "bar"}, "_elementIconImage": {"ref": "icon"},
        "_elementIconBackgroundImage": {"ref": "iconBack"}, "_elementNameLabel": {"ref": "name"},
        "_rewardPoint": {"ref": "point"}, "_nextButton": {"ref": "next"},
        "_state1": {"ref": "progress"}, "_state2": {"ref": "allOpen"}}],
    "children": [
        {"name": "Reward", "components": [{"type": "Engine::Text", "id": "reward"}]},
        {"name": "Percent", "components": [{"type": "Engine::Text", "id": "percent"}]},
        {"name": "Bar", "components": [{"type": "Engine::ImageWidget", "id": "bar", "fillAmount": 0}]},
        {"name": "Icon", "components": [{"type": "Engine::ImageWidget", "id": "icon", "fillAmount": 0}]},
        {"name": "IconBack", "components": [{"type": "Engine::ImageWidget", "id": "iconBack"}]},
        {"name": "Name", "components": [{"type": "Engine::Text", "id": "name"}]},
        {"name": "Point", "id": "point", "position": [10, 20, 0]},
        {"name": "Next", "id": "next"},
        {"name": "Progress", "id": "progress"},
        {"name": "AllOpen", "id": "allOpen"}]}]})";

struct WinScreenTest : ::testing::Test {
    Engine::World world;
    WinScreen* screen = nullptr;

    WinScreenTest() {
        Engine::RegisterUiTypes();
        Client::Ui::RegisterUiTypes();
        for (auto& root : world.System<Engine::Content>().ReadSceneJson(nlohmann::json::parse(kWinScene), "win"))
            world.Attach(std::move(root));
        screen = world.FindObjectOfType<WinScreen>();
        world.Frame(0.1f);  // the bar's first step takes the last frame's time
    }
    // Also finds objects that are switched off, which the state test relies on when it reads both
    // parts after each change.
    Engine::SceneObject& Part(const std::string& name) { return *world.Find("WinScreen/" + name); }
    float Fill(const std::string& name) { return Part(name).GetComponent<Engine::ImageWidget>()->fillAmount(); }
    std::string Label(const std::string& name) { return Part(name).GetComponent<Engine::Text>()->text(); }
};

// The odd eighths are exact in binary and land on a true half: 12.5 goes down to 12 and 37.5 up to
// 38, where rounding halves up would give 13 for the first. The value is not clamped at the top,
// so 1.5 reads 150% and fills the bar to 1.5.
TEST_F(WinScreenTest, PercentLabelRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"}, {0.875f, "88%"}, {0.005f, "0%"},
        {0, "0%"},       {0.994f, "99%"}, {1, "100%"},     {1.5f, "150%"},
    };
    for (const Case& c : cases) {
        // With start and end equal, the first step already shows the value itself, and no frame is
        // needed.
        screen->PlayProgressBar(c.value, c.value);  // its first step runs at once
        EXPECT_EQ(Label("Percent"), c.text) << c.value;
        EXPECT_FLOAT_EQ(Fill("Bar"), c.value);
    }
}

TEST_F(WinScreenTest, TheBarRunsLinearlyForOneAndAHalfSecondsToItsEnd) {
    Engine::Sprite sprite;
    screen->SetElementSprite(&sprite);
    screen->PlayProgressBar(0.25f, 0.5f);
    // One step of 0.1 / 1.5 at once, then one per frame.
    EXPECT_NEAR(Fill("Bar"), 0.25f + 0.25f / 15, 1e-5f);
    // Six frames and the step taken by the call make 7 of the 15 steps, so the bar stands at 0.25
    // + 0.25 * 7 / 15, about 0.367.
    for (int i = 0; i < 6; ++i) world.Frame(0.1f);
    EXPECT_NEAR(Fill("Bar"), 0.25f + 0.25f * 7 / 15, 1e-5f);
    EXPECT_NEAR(Fill("Icon"), Fill("Bar"), 1e-6f);
    // These make 19 steps in all, past the 15 that the run needs. The exact comparisons below hold
    // because the bar stops on its end value instead of running beyond it.
    for (int i = 0; i < 12; ++i) world.Frame(0.1f);
    EXPECT_EQ(Fill("Bar"), 0.5f);
    EXPECT_EQ(Fill("Icon"), 0.5f);
    EXPECT_EQ(Label("Percent"), "50%");
    // The background carries the icon unfilled.
    EXPECT_EQ(Fill("IconBack"), 1.0f);
    EXPECT_EQ(Part("IconBack").GetComponent<Engine::ImageWidget>()->sprite(), &sprite);
    EXPECT_EQ(Part("Icon").GetComponent<Engine::ImageWidget>()->sprite(), &sprite);
}

TEST_F(WinScreenTest, HidingTheScreenStopsTheBar) {
    screen->PlayProgressBar(0, 1);
    world.Frame(0.1f);
    const float shown = Fill("Bar");
    screen->sceneObject().SetActive(false);
    screen->sceneObject().SetActive(true);
    // Two seconds, longer than a whole run of 1.5 s: a bar that went on after the screen came back
    // would reach 1 here, while a stopped one keeps the 2 / 15 it had.
    for (int i = 0; i < 20; ++i) world.Frame(0.1f);
    EXPECT_EQ(Fill("Bar"), shown);
}

TEST_F(WinScreenTest, StatesTextsAndTheRewardPoint) {
    struct Case {
        int id;
        bool progress, allOpen;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}};
    // The order matters: ids 2 and -1 follow a state that showed a part, so they prove that an
    // unknown id hides both parts and does not just leave them alone.
    for (const Case& c : cases) {
        screen->SetState(c.id);
        EXPECT_EQ(Part("Progress").activeSelf(), c.progress) << c.id;
        EXPECT_EQ(Part("AllOpen").activeSelf(), c.allOpen) << c.id;
    }
    screen->SetRewardText("100");
    screen->SetElementName("Ice");
    EXPECT_EQ(Label("Reward"), "100");
    EXPECT_EQ(Label("Name"), "Ice");
    EXPECT_EQ(screen->nextButton(), &Part("Next"));
    // The point is authored at (10, 20, 0) under the root, so moving the root shows that the
    // result is a world position: 10 + 1, 20 + 2, 0 + 3.
    screen->transform().position({1, 2, 3});
    EXPECT_EQ(screen->GetRewardPoint(), glm::vec3(11, 22, 3));
}

}  // namespace
