/*
 * Drives pointer input through the whole UI stack and checks which widgets hear about it, in what
 * order, and when a press stops being a click. A test places widgets on canvases, attaches
 * recorders to them, then taps or presses, moves and releases at screen points. Recorders append
 * "name:event" to the fixture's shared log, so one comparison proves both the receiver and the
 * order. Tests that run several gestures clear the log in between, because it otherwise keeps
 * growing. Pointer positions are in pixels while widget sizes are in canvas units, two to a pixel
 * here.
 */
#include <functional>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace {

using Strings = std::vector<std::string>;

// Screen points of the 540 × 960 fixture: canvas units are half pixels around (270, 480).
constexpr glm::vec2 kCentre{270, 480};
// In canvas units this is (-500, -920) from the centre, so it misses the small centred widgets and
// hits only something that reaches the screen's corner.
constexpr glm::vec2 kCorner{20, 20};

// Reaches the event system through the fixture's world, so switching it off affects the same
// instance that routes the simulated input.
struct EventSystemTest : UiFixture {
    Engine::EventSystem& events() { return world.System<Engine::EventSystem>(); }
};

// The button covers pixels 220 to 320 by 455 to 505, so the centre hits it and the corner does
// not. The catcher must stay silent during the first tap: a press goes to one receiver, not to the
// widgets beneath it. Its recorder takes no clicks, hence only down and up in the second log.
TEST_F(EventSystemTest, TopmostWidgetTakesThePressAndTheCatcherBehindGetsTheRest) {
    Record<PressRecorder>(Catcher("catcher", canvas));
    Record(Image("button", canvas, {0, 0}, {200, 100}));

    Tap(kCentre);
    EXPECT_EQ(log, (Strings{"button:down", "button:up", "button:click"}));

    log.clear();
    Tap(kCorner);
    EXPECT_EQ(log, (Strings{"catcher:down", "catcher:up"}));
}

// Both images fill the same rectangle, so only their order decides. Checking the log's first entry
// is enough, since the down event names the widget that won the press.
TEST_F(EventSystemTest, LaterSiblingsAndHigherSortedCanvasesAreOnTop) {
    Record(Image("first", canvas, {0, 0}, {200, 200}));
    Record(Image("second", canvas, {0, 0}, {200, 200}));
    Tap(kCentre);
    EXPECT_EQ(log.front(), "second:down");

    // A canvas made earlier but sorted higher covers this one.
    log.clear();
    Engine::Canvas* front = MakeCanvas("Front", 5);
    // Moving the canvas to the first sibling position would put it underneath if hierarchy order
    // counted between canvases, so only the sort order of 5 can explain the press it receives.
    front->sceneObject().siblingIndex(0);
    Record(Image("front", front, {0, 0}, {200, 200}));
    Tap(kCentre);
    EXPECT_EQ(log.front(), "front:down");
}

TEST_F(EventSystemTest, WidgetsThatDoNotBlockLetThePressThrough) {
    // Each case makes the top image transparent to presses in a different way. The change is a
    // function because the image it acts on is created anew inside the loop.
    const std::pair<const char*, std::function<void(Engine::ImageWidget&)>> cases[] = {
        {"not a raycast target", [](Engine::ImageWidget& top) { top.raycastTarget(false); }},
        {"group that does not block",
         [](Engine::ImageWidget& top) { top.sceneObject().AddComponent<Engine::CanvasGroup>()->blocksRaycasts(false); }},
        {"inactive object", [](Engine::ImageWidget& top) { top.sceneObject().SetActive(false); }},
        {"disabled image", [](Engine::ImageWidget& top) { top.enabled(false); }},
    };
    Record(Image("below", canvas, {0, 0}, {200, 200}));
    for (const auto& [what, change] : cases) {
        Engine::ImageWidget* top = Image("top", canvas, {0, 0}, {200, 200});
        Record(top);
        change(*top);
        log.clear();
        Tap(kCentre);
        EXPECT_EQ(log.front(), "below:down") << what;
        // Destroyed at once rather than at the end of a frame, so that the next case starts with
        // only the lower image and no altered leftover can influence it.
        world.DestroyImmediate(&top->sceneObject());
    }
}

// The hit test finds the icon, which has no handler. The event then climbs the hierarchy to the
// panel, and the click counts as well because press and release both resolve to that panel.
TEST_F(EventSystemTest, EventsGoToTheNearestAncestorThatTakesThem) {
    Engine::ImageWidget* panel = Image("panel", canvas, {0, 0}, {400, 400});
    Record(panel);
    Image("icon", panel, {0, 0}, {100, 100});  // drawn on top, takes nothing itself
    Tap(kCentre);
    EXPECT_EQ(log, (Strings{"panel:down", "panel:up", "panel:click"}));
}

// This recorder also logs drags, as the strip test below shows, so the exact log proves that a
// small wobble starts no drag as well as keeping the click.
TEST_F(EventSystemTest, MovingWithinTheThresholdStillClicks) {
    Record(Image("button", canvas, {0, 0}, {100, 100}));
    Down(kCentre);
    Move(kCentre + glm::vec2(6, 6));  // 8.5 px, under the 10 px threshold
    Up(kCentre + glm::vec2(6, 6));
    EXPECT_EQ(log, (Strings{"button:down", "button:up", "button:click"}));
}

// The first move covers 12 pixels, past the threshold of 10, and yields both the begin and the
// first drag. On release the up event comes before the end of the drag, and no click follows
// although the pointer is still over the strip.
TEST_F(EventSystemTest, DragProducesNoClickAndCarriesMovements) {
    PointerRecorder* strip = Record(Image("strip", canvas, {0, 0}, {1000, 200}));
    Down(kCentre);
    Move(kCentre + glm::vec2(-12, 0));
    Move(kCentre + glm::vec2(-30, 2));
    Up(kCentre + glm::vec2(-30, 2));
    EXPECT_EQ(log, (Strings{"strip:down", "strip:begin", "strip:drag", "strip:drag", "strip:up", "strip:end"}));
    // Index 3 is the second drag, after down, begin and the first drag. Its delta is measured from
    // the previous move, (-30, 2) - (-12, 0) = (-18, 2), while the press position stays where the
    // pointer went down.
    const Engine::PointerEventData& second = strip->received[3];
    EXPECT_EQ(second.delta, glm::vec2(-18, 2));
    EXPECT_EQ(second.pressPosition, kCentre);
    EXPECT_TRUE(second.dragging);
}

// Takes only drags, like a scrolling strip under its cells.
struct DragRecorder : Engine::Component, Engine::IBeginDragHandler, Engine::IDragHandler, Engine::IEndDragHandler {
    // Must point at a log before the first event arrives, since the handlers write through it
    // directly.
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(const Engine::PointerEventData&) override { log->push_back(name() + ":begin"); }
    void OnDrag(const Engine::PointerEventData&) override { log->push_back(name() + ":drag"); }
    void OnEndDrag(const Engine::PointerEventData&) override { log->push_back(name() + ":end"); }
};

// Presses and clicks, but no drags.
struct ButtonRecorder : PressRecorder, Engine::IPointerClickHandler {
    void OnPointerClick(const Engine::PointerEventData&) override { log->push_back(name() + ":click"); }
};

// The cell takes the press and the strip, its parent, takes the drag. Once the drag begins the
// cell gets its up at once, between the strip's begin and first drag, so that it does not stay
// pressed while the strip scrolls. The final release therefore reaches only the strip, and the
// cell never clicks.
TEST_F(EventSystemTest, DragTakesThePressOverFromTheCellUnderIt) {
    Engine::ImageWidget* strip = Image("strip", canvas, {0, 0}, {1000, 200});
    Record<DragRecorder>(strip);
    Record<ButtonRecorder>(Image("cell", strip, {0, 0}, {100, 100}));

    Down(kCentre);
    Move(kCentre + glm::vec2(40, 0));
    EXPECT_EQ(log, (Strings{"cell:down", "strip:begin", "cell:up", "strip:drag"}));
    log.clear();
    Up(kCentre + glm::vec2(40, 0));
    EXPECT_EQ(log, (Strings{"strip:end"}));
}

// No drag handler exists here, so the catcher keeps the press and receives the up at the real
// release. The click is lost through distance alone: the release at (370, 480) is still over the
// catcher.
TEST_F(EventSystemTest, MovingPastTheThresholdWithNothingToDragKeepsThePressButLosesTheClick) {
    Record<ButtonRecorder>(Catcher("catcher", canvas));
    Down(kCentre);
    Move(kCentre + glm::vec2(100, 0));
    Up(kCentre + glm::vec2(100, 0));
    EXPECT_EQ(log, (Strings{"catcher:down", "catcher:up"}));
}

// The up event belongs to whoever took the press, wherever the pointer is released. A click also
// needs the release to land on that same widget.
TEST_F(EventSystemTest, ReleaseOffTheWidgetIsAnUpButNoClick) {
    Record<ButtonRecorder>(Image("button", canvas, {0, 0}, {100, 100}));
    Down(kCentre);
    Up(kCorner);
    EXPECT_EQ(log, (Strings{"button:down", "button:up"}));
}

TEST_F(EventSystemTest, DownAndUpInOneFrameClickBeforeTheFrameUpdates) {
    struct ClickFrame : Engine::Component, Engine::IPointerClickHandler {
        // Frame numbers, with -1 meaning that it has not happened yet.
        int clickedFrame = -1, updatedFrame = -1;
        void OnPointerClick(const Engine::PointerEventData&) override {
            clickedFrame = world().time().frameCount;
            EXPECT_EQ(updatedFrame, -1);  // routed before this frame's updates
        }
        // Notes only the first update that runs after the click. If the click were routed after
        // the updates, this would record a later frame, or none by the time of the checks.
        void Update() override { if (clickedFrame >= 0 && updatedFrame < 0) updatedFrame = world().time().frameCount; }
    };
    auto* clicks = Image("button", canvas, {0, 0}, {100, 100})->sceneObject().AddComponent<ClickFrame>();
    // Both events are queued for a single frame, so the press must not be lost because the pointer
    // is already up when the frame is processed.
    Step([](Engine::Input& in) {
        in.PointerDown(kCentre);
        in.PointerUp(kCentre);
    });
    EXPECT_EQ(clicks->clickedFrame, world.time().frameCount);
    EXPECT_EQ(clicks->updatedFrame, world.time().frameCount);
}

TEST_F(EventSystemTest, SwitchedOffRoutesNothingAndReleasesAPressInProgress) {
    Record(Image("button", canvas, {0, 0}, {100, 100}));
    events().enabled(false);
    Tap(kCentre);
    EXPECT_TRUE(log.empty());

    events().enabled(true);
    Down(kCentre);
    // Switching off delivers the pending up immediately, with no frame in between, and without a
    // click. A widget that showed itself as pressed is thus let go.
    events().enabled(false);
    EXPECT_EQ(log, (Strings{"button:down", "button:up"}));
    EXPECT_FALSE(events().pressing());
    Up(kCentre);  // the release of the dropped press reaches nobody
    EXPECT_EQ(log.size(), 2u);

    // Switching on again must start from a clean state: the dropped press leaves nothing behind
    // that would spoil the next tap.
    events().enabled(true);
    log.clear();
    Tap(kCentre);
    EXPECT_EQ(log, (Strings{"button:down", "button:up", "button:click"}));
}

// The sign is reached by casting the screen point through the canvas's camera onto the turned
// board, so it depends on a camera being assigned. The last part covers the same point with a
// widget on a screen canvas, which then takes the press alone.
TEST_F(EventSystemTest, WorldCanvasTakesPressesThroughItsCameraAndLiesBelowScreenCanvases) {
    auto* eye = world.CreateObject("camera");
    eye->transform().position({0, 0, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    Engine::Canvas* board = MakeCanvas("Board");
    board->renderMode(Engine::Canvas::RenderMode::WorldSpace);
    board->sceneObject().GetComponent<Engine::RectTransform>()->sizeDelta({4, 2});
    board->sceneObject().transform().eulerAngles({0, 30, 0});  // turned, still facing the camera
    Record(Image("sign", board, {0, 0}, {1, 1}));

    Tap(kCentre);
    EXPECT_TRUE(log.empty());  // no camera sees it yet
    board->worldCamera(camera);
    Tap(kCentre);
    EXPECT_EQ(log, (Strings{"sign:down", "sign:up", "sign:click"}));
    log.clear();
    Tap(kCentre + glm::vec2(0, 200));  // above the sign
    EXPECT_TRUE(log.empty());

    log.clear();
    Record<PressRecorder>(Catcher("catcher", canvas));
    Tap(kCentre);
    EXPECT_EQ(log, (Strings{"catcher:down", "catcher:up"}));
}

// The widget disappears between press and release. The release must neither call the destroyed
// recorder nor be passed to another receiver, so the log still ends at the down event.
TEST_F(EventSystemTest, DestroyedReceiverIsSkipped) {
    PointerRecorder* button = Record(Image("button", canvas, {0, 0}, {100, 100}));
    Down(kCentre);
    world.DestroyImmediate(&button->sceneObject());
    Up(kCentre);
    EXPECT_EQ(log, (Strings{"button:down"}));
}

}  // namespace
