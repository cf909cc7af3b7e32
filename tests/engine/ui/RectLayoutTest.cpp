/*
 * Checks how canvases and rectangles are laid out: scaling to the screen, anchors and pivots,
 * nested scales, horizontal rows and a canvas seen by a camera. Tests set up widgets, change one
 * input such as the screen size, run the layout and compare either local positions in canvas units
 * or drawn corners in pixels. The fixture's 540 × 960 screen shows a canvas of 1080 × 1920 units,
 * so a unit is half a pixel until a test changes the size. Positions read from a transform are
 * valid only after a layout has run, whether called directly, by a frame or by collecting the draw
 * lists.
 */
#include <functional>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace {

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Screen corners of a widget: bottom left and top right.
std::pair<glm::vec2, glm::vec2> ScreenBox(Engine::World& world, Engine::RectTransform* widget) {
    // Collecting also brings the layout up to date, so callers may change the screen size and ask
    // for the box straight away.
    for (const auto& list : Engine::CollectCanvasDrawLists(world))
        for (const auto& item : list.items)
            if (item.graphic->rectTransform() == widget) return {item.screenCorners[0], item.screenCorners[2]};
    // A widget without a graphic never appears in the lists. The failure is recorded and empty
    // corners are returned, so the caller's comparisons still run.
    ADD_FAILURE() << "not drawn";
    return {};
}

struct RectLayoutTest : UiFixture {
    // Gives the widget an image, without which the draw lists, and so ScreenBox, would not contain
    // it.
    Engine::RectTransform* Drawn(Engine::RectTransform* widget) {
        widget->sceneObject().AddComponent<Engine::ImageWidget>();
        return widget;
    }
};

// With match 0 the scale is the screen width over 1080, with match 1 the height over 1920. At 1200
// × 1920 matched on width that is 1.111, which leaves 1920 / 1.111 = 1728 units of height.
TEST_F(RectLayoutTest, ReferenceResolutionScalesToTheScreen) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
        glm::vec2 units;
    };
    const Case cases[] = {
        {{540, 960}, 0, 0.5f, {1080, 1920}},
        {{1080, 1920}, 0, 1, {1080, 1920}},
        {{1200, 1920}, 0, 1200.0f / 1080, {1080, 1728}},  // wider: the width stays 1080 units
        {{1200, 1920}, 1, 1, {1200, 1920}},                // matched on height: 1920 units high
    };
    for (const Case& c : cases) {
        world.System<Engine::Input>().screenSize(c.screen);
        canvas->matchWidthOrHeight(c.match);
        // The new screen size and match reach the scale factor and the canvas rectangle only
        // through a layout.
        Engine::LayOutCanvases(world);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x;
        ExpectNear(canvas->rect().size(), c.units);
    }
}

TEST_F(RectLayoutTest, PinnedAndStretchedWidgetsFollowTheScreenSize) {
    // 200 × 100 in the top-right corner, 20 units in and 30 down; a panel
    // stretched over the canvas less 20 units on each side.
    auto* badge = Drawn(Widget("badge", canvas, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1, 1}));
    auto* panel = Drawn(Widget("panel", canvas, {0, 0}, {1, 1}, {0, 0}, {-40, -40}));
    struct Case {
        glm::vec2 screen;
        glm::vec2 badgeMin, badgeMax, panelMin, panelMax;
    };
    // At 540 × 960 the badge's top-right corner is (540 - 20 * 0.5, 960 - 30 * 0.5) = (530, 945),
    // and its 200 × 100 units take 100 × 50 pixels. The panel's size of -40 is relative to its
    // stretched anchors: 20 units, or 10 pixels, are taken off each side.
    const Case cases[] = {
        {{540, 960}, {430, 895}, {530, 945}, {10, 10}, {530, 950}},
        {{1080, 1920}, {860, 1790}, {1060, 1890}, {20, 20}, {1060, 1900}},
    };
    for (const Case& c : cases) {
        world.System<Engine::Input>().screenSize(c.screen);
        const std::string at = std::to_string(int(c.screen.x));
        auto [badgeMin, badgeMax] = ScreenBox(world, badge);
        ExpectNear(badgeMin, c.badgeMin, at);
        ExpectNear(badgeMax, c.badgeMax, at);
        auto [panelMin, panelMax] = ScreenBox(world, panel);
        ExpectNear(panelMin, c.panelMin, at);
        ExpectNear(panelMax, c.panelMax, at);
    }
    // The local rectangle sits around the pivot; the transform holds the pivot in its parent.
    EXPECT_EQ(badge->rect(), (Engine::Rect{-200, -100, 200, 100}));
    // Measured from the canvas centre: the corner (540, 960) less the offset (20, 30).
    ExpectNear(glm::vec2(badge->transform().localPosition()), {520, 930});
}

TEST_F(RectLayoutTest, MovesThroughTheTransformBecomeAnchoredPositionMoves) {
    auto* badge = Drawn(Widget("badge", canvas, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1, 1}));
    // The first layout gives the transform its position, which the next line needs as a starting
    // point.
    Engine::LayOutCanvases(world);
    badge->transform().localPosition(badge->transform().localPosition() + glm::vec3(-100, 0, 0));
    Engine::LayOutCanvases(world);
    // The layout must take the moved transform as input instead of overwriting it: -20 - 100 =
    // -120, with the anchors unchanged.
    ExpectNear(badge->anchoredPosition(), {-120, -30});
    // Still pinned to the top-right corner at the other screen size.
    world.System<Engine::Input>().screenSize({1080, 1920});
    ExpectNear(ScreenBox(world, badge).second, {960, 1890});
}

// Frames whose interface did not change skip the layout; every kind of
// change after such frames is still laid out.
TEST_F(RectLayoutTest, EveryChangeAfterUnchangedFramesIsLaidOut) {
    // Starts with no width of its own. With the group fitting it, its width comes from the
    // children, and its left pivot makes x run from the strip's left edge.
    auto* strip = Widget("strip", canvas, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 300}, {0, 0.5f});
    auto* group = strip->sceneObject().AddComponent<Engine::HorizontalLayoutGroup>();
    group->fitWidth(true);
    group->childAlignment(Engine::TextAnchor::MiddleLeft);
    auto* a = Widget("a", strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* b = Widget("b", strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* badge = Widget("badge", canvas, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1, 1});
    // The pivot's position in the parent, which for the centred children is the middle of the
    // cell.
    auto x = [](Engine::RectTransform* r) { return r->transform().localPosition().x; };
    // The cases build on each other, so their order matters. Widening a to 200 puts b at 200 + 50
    // = 250, and spacing moves it to 260. Without a it sits at 50, and the new child makes the
    // strip 100 + 10 + 40 = 150 wide. Turning the group off returns the strip to its own width of
    // 0. The badge then goes to 540 - 40 = 500 and on to 490, which the larger screen keeps
    // because the canvas still has 1080 units. Destroying b leaves a, inactive but still a child,
    // and the added one.
    const struct {
        const char* change;
        std::function<void()> make;
        std::function<void()> check;
    } cases[] = {
        {"size", [&] { a->sizeDelta({200, 100}); }, [&] { EXPECT_FLOAT_EQ(x(b), 250); }},
        {"spacing", [&] { group->spacing(10); }, [&] { EXPECT_FLOAT_EQ(x(b), 260); }},
        {"activity", [&] { a->sceneObject().SetActive(false); }, [&] { EXPECT_FLOAT_EQ(x(b), 50); }},
        {"child added", [&] { Widget("c", strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 100}); },
         [&] { EXPECT_FLOAT_EQ(strip->rect().width, 150); }},
        {"group off", [&] { group->enabled(false); }, [&] { EXPECT_FLOAT_EQ(strip->rect().width, 0); }},
        {"anchored position", [&] { badge->anchoredPosition({-40, -30}); }, [&] { EXPECT_FLOAT_EQ(x(badge), 500); }},
        {"moved through the transform", [&] { badge->transform().localPosition({490, 930, 0}); },
         [&] { ExpectNear(badge->anchoredPosition(), {-50, -30}); }},
        {"screen size", [&] { world.System<Engine::Input>().screenSize({1080, 1920}); }, [&] { EXPECT_FLOAT_EQ(x(badge), 490); }},
        {"child destroyed", [&] { world.Destroy(&b->sceneObject()); }, [&] { EXPECT_EQ(strip->sceneObject().childCount(), 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Lets the layout settle, so that the change below has to be noticed by itself and is not
        // swept along by an earlier one.
        for (int i = 0; i < 3; ++i) world.Frame(0.02f);  // unchanged frames
        c.make();
        // A single frame must be enough, both to lay out the change and to carry out the requested
        // destruction.
        world.Frame(0.02f);
        c.check();
    }
}

TEST_F(RectLayoutTest, ChildrenLayOutInTheirParentsRectangleWithItsScale) {
    auto* parent = Widget("parent", canvas, {0, 0}, {0, 0}, {100, 100}, {400, 200}, {0, 0});
    // Scales about the lower-left pivot, so that corner stays in place and the 400 × 200 rectangle
    // reaches only 200 and 100 units from it.
    parent->transform().localScale({0.5f, 0.5f, 1});
    auto* child = Drawn(Widget("child", parent, {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1}));
    // The parent's pivot is at (-440, -860) canvas units; its top right, halved
    // about that pivot, is at (-240, -760) units = screen (150, 100).
    auto [low, high] = ScreenBox(world, child);
    ExpectNear(high, {150, 100});
    // The child's 100 units are halved by its parent and halved again by the canvas: 100 * 0.5 *
    // 0.5 = 25 pixels.
    ExpectNear(high - low, {25, 25});
}

TEST_F(RectLayoutTest, HorizontalGroupRowsChildrenAndFitsItsWidth) {
    auto* strip = Widget("strip", canvas, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 300}, {0, 0.5f});
    auto* group = strip->sceneObject().AddComponent<Engine::HorizontalLayoutGroup>();
    group->spacing(50);
    group->childAlignment(Engine::TextAnchor::MiddleLeft);
    group->fitWidth(true);
    // The cells start at (999, 999), far from the row, so a correct result can only come from the
    // group placing them.
    std::vector<Engine::RectTransform*> cells;
    for (const char* name : {"a", "b", "hidden", "c"})
        cells.push_back(Widget(name, strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {999, 999}, {100, 100}));
    // An inactive child takes neither width nor spacing: 3 * 100 + 2 * 50 = 400. Were it counted,
    // the strip would be 550 wide and the last cell would stand at 500.
    cells[2]->sceneObject().SetActive(false);
    Engine::LayOutCanvases(world);

    EXPECT_FLOAT_EQ(strip->rect().width, 400);  // three cells and two gaps
    const float centres[] = {50, 200, 350};
    const Engine::RectTransform* shown[] = {cells[0], cells[1], cells[3]};
    for (int i = 0; i < 3; ++i)
        ExpectNear(glm::vec2(shown[i]->transform().localPosition()), {centres[i], 0}, shown[i]->name());
}

TEST_F(RectLayoutTest, HorizontalGroupAlignsTheRowAndEachChild) {
    auto* row = Widget("row", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300}, {0, 0});
    auto* group = row->sceneObject().AddComponent<Engine::HorizontalLayoutGroup>();
    group->spacing(20);
    // Left 10 and right 30. Unequal values show that the row is centred in the padded area, not in
    // the whole rectangle.
    group->padding({10, 30, 0, 0});
    auto* small = Widget("small", row, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0});
    auto* tall = Widget("tall", row, {0, 0}, {0, 0}, {0, 0}, {200, 300}, {0, 0});
    // The tall child always stands 100 + 20 = 120 to the right of the small one. Vertically each
    // child is aligned alone: the small one has 300 - 50 = 250 to spare, giving 250, 125 or 0,
    // while the tall one fills the height and stays at 0.
    struct Case {
        Engine::TextAnchor alignment;
        glm::vec2 small, tall;  // lower-left corners (the pivots) in the row
    };
    // Inner width 560, row 320: left starts at 10, centre at 130, right at 250.
    const Case cases[] = {
        {Engine::TextAnchor::UpperLeft, {10, 250}, {130, 0}},
        {Engine::TextAnchor::MiddleCenter, {130, 125}, {250, 0}},
        {Engine::TextAnchor::LowerRight, {250, 0}, {370, 0}},
    };
    for (const Case& c : cases) {
        group->childAlignment(c.alignment);
        Engine::LayOutCanvases(world);
        ExpectNear(glm::vec2(small->transform().localPosition()), c.small, "small");
        ExpectNear(glm::vec2(tall->transform().localPosition()), c.tall, "tall");
    }
}

TEST_F(RectLayoutTest, CameraCanvasFillsItsCamerasViewAndMapsScreenPointsBack) {
    auto* eye = world.CreateObject("ui camera");
    eye->transform().position({0, 0, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->orthographic(true);
    // Half the height of the view, so the canvas's 1920 units span 10 world units.
    camera->orthographicSize(5);
    canvas->renderMode(Engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(camera);
    // The camera stands at z = -10 and looks along z, so the canvas lands at z = 0.
    canvas->planeDistance(10);
    auto* button = Drawn(Widget("button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100}));

    // Same screen box as on an overlay: (100 ± 100, ± 50) units → pixels.
    auto [low, high] = ScreenBox(world, button);
    ExpectNear(low, {270, 455});
    ExpectNear(high, {370, 505});
    // In the world the canvas spans the camera's 10-unit-high view at the origin.
    EXPECT_NEAR(button->transform().position().x, 100 * 10.0f / 1920, 1e-4f);
    EXPECT_NEAR(button->transform().position().z, 0, 1e-4f);
    // The opposite way, from pixels to the button's own units: 370 is 50 pixels right of its
    // centre at 320, and therefore 100 units from its pivot. The result is optional and must be
    // checked before it is read.
    auto local = canvas->ScreenToLocal(button->transform(), {370, 480});
    ASSERT_TRUE(local);
    ExpectNear(*local, {100, 0});
}

}  // namespace
