/*
 * Gives UI tests a world with a canvas, helpers that build widgets under it and helpers that play
 * pointer input one frame at a time. Recorders attached through Record append to the fixture's one
 * log, so a test can compare the order of events across several objects as a single list of
 * strings. The usual path is to build widgets, attach recorders, send pointer input and then read
 * the log.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/PointerHandlers.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectTransform.h"

// Writes every pointer event it receives into a shared log as "<object>:<event>".
class PointerRecorder : public Engine::Component,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerClickHandler,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
public:
    // Has to be set before the first event arrives; Record does so when it adds the component.
    std::vector<std::string>* log = nullptr;
    std::vector<Engine::PointerEventData> received;

    void OnPointerDown(const Engine::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const Engine::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const Engine::PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(const Engine::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const Engine::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const Engine::PointerEventData& d) override { Note("end", d); }

private:
    // Every handler above ends here. A press on an object named "Button" adds "Button:down" to the
    // shared log, while the full event data goes into this recorder's own list.
    void Note(const char* event, const Engine::PointerEventData& d) {
        log->push_back(name() + ":" + event);
        received.push_back(d);
    }
};

// Takes only presses, like the game's full-screen pointer catcher.
class PressRecorder : public Engine::Component,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const Engine::PointerEventData&) override { log->push_back(name() + ":down"); }
    void OnPointerUp(const Engine::PointerEventData&) override { log->push_back(name() + ":up"); }
};

// A headless world of 540 × 960 pixels with one overlay canvas (1080 × 1920 units).
struct UiFixture : ::testing::Test {
    // The screen size is set before the first canvas is made, so no canvas exists at another size.
    UiFixture() {
        world.System<Engine::Input>().screenSize({540, 960});
        canvas = MakeCanvas("Canvas");
    }

    Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* object = world.CreateObject(name);
        object->AddComponent<Engine::RectTransform>();
        auto* made = object->AddComponent<Engine::Canvas>();
        made->sortingOrder(sortingOrder);
        return made;
    }

    // A widget pinned at one anchor point of its parent (or stretched between two).
    Engine::RectTransform* Widget(const std::string& name, Engine::Component* parent, glm::vec2 anchorMin,
                                  glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                                  glm::vec2 pivot = glm::vec2(0.5f)) {
        // Only the parent's transform is used, so any component of the parent object will do as
        // the argument.
        auto* object = world.CreateObject(name, &parent->transform());
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->anchorMin(anchorMin);
        rect->anchorMax(anchorMax);
        rect->anchoredPosition(position);
        // The size is added to the span between the anchors: with coinciding anchors it is the
        // widget's size, with anchors at 0 and 1 a value of 0 gives exactly the parent's size.
        rect->sizeDelta(size);
        rect->pivot(pivot);
        return rect;
    }

    // An image of `size` units centred `position` units off the parent's centre.
    Engine::ImageWidget* Image(const std::string& name, Engine::Component* parent, glm::vec2 position, glm::vec2 size) {
        return Widget(name, parent, glm::vec2(0.5f), glm::vec2(0.5f), position, size)
            ->sceneObject()
            .AddComponent<Engine::ImageWidget>();
    }

    // A transparent image over the whole parent.
    Engine::ImageWidget* Catcher(const std::string& name, Engine::Component* parent) {
        auto* image = Widget(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0})->sceneObject().AddComponent<Engine::ImageWidget>();
        // Alpha 0 makes the image invisible but leaves it in place, with its raycast setting
        // untouched.
        image->color({1, 1, 1, 0});
        return image;
    }

    // Works for any component type with a log member that can point at the fixture's list, such as
    // PressRecorder.
    template <class Recorder = PointerRecorder>
    Recorder* Record(Engine::Component* on) {
        auto* recorder = on->sceneObject().AddComponent<Recorder>();
        recorder->log = &log;
        return recorder;
    }

    // One frame whose input is what `events` writes.
    template <class Events>
    void Step(Events events) {
        // The order matters: the new input frame is opened, the events are written into it, and
        // only then does the world run and see them.
        world.System<Engine::Input>().BeginFrame();
        events(world.System<Engine::Input>());
        world.Frame(0.02f);
    }
    void Down(glm::vec2 at) { Step([&](Engine::Input& in) { in.PointerDown(at); }); }
    void Move(glm::vec2 at) { Step([&](Engine::Input& in) { in.PointerMove(at); }); }
    void Up(glm::vec2 at) { Step([&](Engine::Input& in) { in.PointerUp(at); }); }
    // Press and release fall in two separate frames, so a tap takes 0.04 s of world time.
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }

    Engine::World world;
    Engine::Canvas* canvas = nullptr;
    std::vector<std::string> log;
};
