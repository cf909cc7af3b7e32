#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/ScrollView2.h"
#include "game/ui/UiTypes.h"

namespace StripTest {

// Remembers what the strip told it last.
class RecordingCell : public Engine::Component, public Client::Ui::ScrollView2::ICell {
public:
    std::string state;
    float distance = -1;
    void OnSelected() override { state = "selected"; }
    void OnUnselected() override { state = "unselected"; }
    void OnMoved(float d) override { distance = d; }
};

}  // namespace StripTest

namespace {

using Client::Ui::ScrollView2;
using StripTest::RecordingCell;

// A 540 × 960 screen (two canvas units per pixel) with a strip across the
// middle of the overlay canvas: its centre line is at pixel x 270. The
// content's layout pads 25 units on both sides, so it is 150 units wide per
// cell. The strip starts with one cell and inactive.
constexpr const char* kStripScene = R"({"objects": [{
    "name": "Canvas", "components": [{"type": "Engine::RectTransform"}, {"type": "Engine::Canvas"}],
    "children": [{
        "name": "View", "active": false,
        "components": [
            {"type": "Engine::RectTransform", "sizeDelta": [1080, 200]},
            {"type": "Engine::ImageWidget", "color": [1, 1, 1, 0]},
            {"type": "Client::Ui::ScrollView2", "_content": {"ref": "content"}}],
        "children": [{
            "name": "Content", "id": "content",
            "components": [
                {"type": "Engine::RectTransform", "pivot": [0, 0.5], "sizeDelta": [0, 100]},
                {"type": "Engine::HorizontalLayoutGroup", "padding": [25, 25, 0, 0], "childAlignment": 3,
                 "fitWidth": true}],
            "children": [{"name": "Cell", "components": [
                {"type": "Engine::RectTransform"}, {"type": "StripTest::RecordingCell"}]}]}]}]}]})";

constexpr float kFrame = 0.02f;
constexpr glm::vec2 kCentre{270, 480};

struct ScrollView2Test : ::testing::Test {
    ScrollView2Test() {
        Engine::RegisterUiTypes();
        Client::Ui::RegisterUiTypes();
        Engine::TypeRegistry::Register<RecordingCell>();
        world.System<Engine::Input>().screenSize({540, 960});
        auto roots = world.System<Engine::Content>().ReadSceneJson(nlohmann::json::parse(kStripScene), "strip");
        Engine::SceneObject* canvas = world.Attach(std::move(roots.at(0)));
        viewObject = canvas->child(0);
        view = viewObject->GetComponent<ScrollView2>();
        content = viewObject->child(0)->GetComponent<Engine::RectTransform>();
        view->AddOnScrolled([this](int index) { scrolled.push_back(index); });
    }

    // Shows the strip with `count` cells.
    void Show(int count) {
        view->cellsCount(count);
        viewObject->SetActive(true);
    }
    RecordingCell& cell(int i) { return *view->GetCellTransform(i)->sceneObject().GetComponent<RecordingCell>(); }
    float contentX() const { return content->anchoredPosition().x; }

    template <class Events>
    void Step(Events events) {
        world.System<Engine::Input>().BeginFrame();
        events(world.System<Engine::Input>());
        world.Frame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step([](Engine::Input&) {});
    }
    void Down(glm::vec2 at) { Step([&](Engine::Input& in) { in.PointerDown(at); }); }
    void Move(glm::vec2 at) { Step([&](Engine::Input& in) { in.PointerMove(at); }); }
    void Up(glm::vec2 at) { Step([&](Engine::Input& in) { in.PointerUp(at); }); }
    // A press that moves `dx` pixels and holds still before release.
    void Drag(float dx) {
        Down(kCentre);
        Move(kCentre + glm::vec2(dx, 0));
    }
    void Release(float dx) { Up(kCentre + glm::vec2(dx, 0)); }
    void Click(float pixelX) {
        Down({pixelX, 480});
        Up({pixelX, 480});
    }

    Engine::World world;
    Engine::SceneObject* viewObject = nullptr;
    ScrollView2* view = nullptr;
    Engine::RectTransform* content = nullptr;
    std::vector<int> scrolled;
};

TEST_F(ScrollView2Test, EnablingCentresCellZeroAndReportsEachCellsDistance) {
    Show(4);
    EXPECT_EQ(contentX(), -75);
    const float distances[] = {0, 150, 300, 450};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cell(i).distance, distances[i]) << "cell " << i;
    EXPECT_EQ(cell(0).state, "selected");
    EXPECT_EQ(view->currentCellIndex(), 0);
    EXPECT_EQ(view->undragCellIndex(), 0);
}

TEST_F(ScrollView2Test, DragEndSelectsTheCellUnderTheCentreAndGlidesOntoIt) {
    Show(4);
    Drag(-305);
    EXPECT_EQ(contentX(), -380);
    EXPECT_EQ(view->currentCellIndex(), 2);
    // Nothing is chosen while the finger is down.
    EXPECT_EQ(view->undragCellIndex(), 0);
    EXPECT_EQ(cell(0).state, "unselected");
    EXPECT_NE(cell(2).state, "selected");

    // 60 more pixels before release: the strip ends at -440, still on cell 2.
    Release(-365);
    EXPECT_EQ(scrolled, std::vector<int>{2});
    EXPECT_EQ(cell(2).state, "selected");
    EXPECT_EQ(view->undragCellIndex(), 2);

    // A linear glide of 0.3 s from where the finger left the strip.
    const float goal = -375, step = (goal - -440) * kFrame / 0.3f;
    const float before = contentX();
    EXPECT_GT(before, -440);
    Frames(1);
    EXPECT_NEAR(contentX() - before, step, 1e-3f);
    Frames(5);
    EXPECT_NEAR(contentX() - before, 6 * step, 1e-3f);
    EXPECT_NEAR(cell(2).distance, goal - contentX(), 1e-3f);
    Frames(10);
    EXPECT_EQ(contentX(), goal);
    EXPECT_EQ(cell(2).distance, 0);
}

TEST_F(ScrollView2Test, DragEndingOnItsStartCellReselectsItAndGlidesBackSilently) {
    Show(4);
    Drag(-40);
    Release(-40);
    EXPECT_TRUE(scrolled.empty());
    EXPECT_EQ(cell(0).state, "selected");
    EXPECT_EQ(view->undragCellIndex(), 0);
    Frames(20);
    EXPECT_EQ(contentX(), -75);
}

TEST_F(ScrollView2Test, DraggingStopsAtBothEndsOfTheContent) {
    struct Case {
        float dx;
        float x;
        int index;
    };
    // Four padded cells make the content 600 units wide.
    for (const Case& c : {Case{200, 0, 0}, Case{-2000, -600, 3}}) {
        Show(4);
        Drag(c.dx);
        EXPECT_EQ(contentX(), c.x) << c.dx;
        EXPECT_EQ(view->currentCellIndex(), c.index) << c.dx;
        Release(c.dx);
        viewObject->SetActive(false);
    }
}

TEST_F(ScrollView2Test, SideTapsMoveOneCellOutsideTheDeadZoneAndStopAtTheEnds) {
    Show(3);
    // Pixel 270 is the centre line; the dead zone is 10 units (5 pixels) each way.
    Click(274);
    Click(266);
    EXPECT_EQ(view->undragCellIndex(), 0);

    Click(250);  // left of cell 0: nothing further left
    EXPECT_EQ(view->undragCellIndex(), 0);

    Click(276);
    EXPECT_EQ(view->undragCellIndex(), 1);
    EXPECT_EQ(cell(0).state, "unselected");
    EXPECT_EQ(cell(1).state, "selected");
    Click(400);  // while the first glide still runs: it restarts towards cell 2
    Click(400);  // the last cell
    EXPECT_EQ(view->undragCellIndex(), 2);
    Frames(20);
    EXPECT_EQ(contentX(), -375);

    Click(100);
    EXPECT_EQ(view->undragCellIndex(), 1);
    // One-cell moves are no drags: the drag index and onScrolled stay put.
    EXPECT_EQ(view->currentCellIndex(), 0);
    EXPECT_TRUE(scrolled.empty());
}

TEST_F(ScrollView2Test, OneCellMovesDoNothingDuringADrag) {
    Show(3);
    Drag(-20);
    view->MoveRight();
    EXPECT_EQ(view->undragCellIndex(), 0);
    Release(-20);
    view->MoveRight();
    EXPECT_EQ(view->undragCellIndex(), 1);
}

TEST_F(ScrollView2Test, CellsCountCopiesTheFirstCellAndHidesWithoutRemoving) {
    viewObject->SetActive(true);
    view->cellsCount(5);
    ASSERT_EQ(view->cellsCount(), 5);
    EXPECT_EQ(cell(0).state, "selected");
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(cell(i).state, "unselected") << "copy " << i;
        EXPECT_EQ(cell(i).distance, 150.0f * i) << "copy " << i;
    }

    view->cellsCount(3);
    EXPECT_EQ(view->cellsCount(), 5);
    EXPECT_FALSE(view->GetCellTransform(3)->sceneObject().activeSelf());
    EXPECT_FALSE(view->GetCellTransform(4)->sceneObject().activeSelf());
    // Hidden cells still bound the one-cell moves.
    for (int i = 0; i < 6; ++i) view->MoveRight();
    EXPECT_EQ(view->undragCellIndex(), 4);
}

}  // namespace
