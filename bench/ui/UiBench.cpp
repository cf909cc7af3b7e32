// Per-frame cost of the interface: laying out and listing a game-sized
// screen for drawing, and routing a tap through it.
#include <benchmark/benchmark.h>

#include "engine/ui/PointerHandlers.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Counts the clicks that reach its button, so that BM_FrameWithTap can tell whether its taps were
// routed there.
struct Counter : Engine::Component, Engine::IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(const Engine::PointerEventData&) override { ++clicks; }
};

// A pointer catcher, a strip of `cells` cells (background, icon, fill,
// label) and a row of buttons with labels: about 5 widgets per cell.
struct Screen {
    // Builds the scene once, so the timed loops pay only for using it. Every pass of the loop adds
    // one cell to the strip and one button under the root.
    explicit Screen(int cells) {
        world.System<Engine::Input>().screenSize({540, 960});
        auto* root = world.CreateObject("Canvas");
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::Canvas>();
        // Anchors from corner to corner with no extra size stretch this over the whole canvas, and
        // alpha 0 keeps it invisible.
        Add<Engine::ImageWidget>(root, {0, 0}, {1, 1}, {0, 0})->color({1, 1, 1, 0});
        auto* strip = world.CreateObject("strip", &root->transform());
        auto* stripRect = strip->AddComponent<Engine::RectTransform>();
        stripRect->sizeDelta({0, 160});
        auto* group = strip->AddComponent<Engine::HorizontalLayoutGroup>();
        group->spacing(50);
        group->fitWidth(true);
        for (int i = 0; i < cells; ++i) {
            auto* cell = world.CreateObject("cell", &strip->transform());
            cell->AddComponent<Engine::RectTransform>();
            cell->AddComponent<Engine::ImageWidget>();
            Add<Engine::ImageWidget>(cell, {0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0});
            auto* fill = Add<Engine::ImageWidget>(cell, {0, 0}, {1, 1}, {0, 0});
            fill->imageType(Engine::ImageWidget::Type::Filled);
            fill->fillMethod(Engine::FillMethod::Radial360);
            fill->fillAmount(0.4f);
            Add<Engine::Text>(cell, {0, 0}, {1, 0.3f}, {0, 0})->text("LVL 3");
            auto* button = world.CreateObject("button", &root->transform());
            auto* rect = button->AddComponent<Engine::RectTransform>();
            rect->anchoredPosition({-400.0f + 80 * i, -700});
            button->AddComponent<Engine::ImageWidget>();
            counter = button->AddComponent<Counter>();
            // Each pass overwrites counter and tapAt, so both end up describing the last button.
            // Canvas offsets are halved to screen pixels around the centre (270, 480): with 10
            // cells the last x offset is 320, giving a tap at (430, 130).
            tapAt = {270 + (-400.0f + 80 * i) / 2, 480 - 350};
        }
    }
    template <class T>
    T* Add(Engine::SceneObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size) {
        // The rectangle is set up before the widget is added, and the widget is returned so that
        // callers can go on configuring it.
        auto* object = world.CreateObject("w", &parent->transform());
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->anchorMin(anchorMin);
        rect->anchorMax(anchorMax);
        rect->sizeDelta(size);
        return object->AddComponent<T>();
    }
    Engine::World world;
    // Points into a component held by `world`, so it must not be used after the Screen is gone.
    Counter* counter = nullptr;
    glm::vec2 tapAt{0};
};

// Times only the collecting of draw lists. Reading lists[0] relies on the one canvas that Screen
// creates.
void BM_LayOutAndList(benchmark::State& state) {
    Screen screen(int(state.range(0)));
    size_t items = 0;
    for (auto _ : state) {
        auto lists = Engine::CollectCanvasDrawLists(screen.world);
        items = lists[0].items.size();
        benchmark::DoNotOptimize(lists);
    }
    state.counters["widgets"] = double(items);
}
BENCHMARK(BM_LayOutAndList)->Arg(10)->Arg(40);

void BM_FrameWithTap(benchmark::State& state) {
    Screen screen(int(state.range(0)));
    for (auto _ : state) {
        // Press and release are both fed before the world's frame, so one iteration covers a
        // complete tap.
        screen.world.System<Engine::Input>().BeginFrame();
        screen.world.System<Engine::Input>().PointerDown(screen.tapAt);
        screen.world.System<Engine::Input>().PointerUp(screen.tapAt);
        screen.world.Frame(0.016f);
    }
    // Each run builds a new Screen with a count of 0, so the clicks must equal the iterations
    // exactly; a missed or doubled click marks the run as failed.
    if (screen.counter->clicks != int(state.iterations())) state.SkipWithError("tap missed the button");
}
BENCHMARK(BM_FrameWithTap)->Arg(10)->Arg(40);

void BM_FillAndTextGeometry(benchmark::State& state) {
    Screen screen(10);
    // Collected once outside the loop, which leaves only the geometry and text layout calls to be
    // timed.
    auto lists = Engine::CollectCanvasDrawLists(screen.world);
    for (auto _ : state) {
        size_t vertices = 0;
        for (const auto& item : lists[0].items) {
            if (auto* image = dynamic_cast<Engine::ImageWidget*>(item.graphic)) vertices += image->Geometry().size();
            else if (auto* text = dynamic_cast<Engine::Text*>(item.graphic)) vertices += text->Layout().size() * 4;
        }
        // Using the sum keeps the compiler from dropping the work that produced it.
        benchmark::DoNotOptimize(vertices);
    }
}
BENCHMARK(BM_FillAndTextGeometry);

}  // namespace

BENCHMARK_MAIN();
