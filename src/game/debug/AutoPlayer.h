#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "game/debug/AutoPlayerScene.h"

namespace Engine {
class Input;
class SceneObject;
class World;
}  // namespace Engine

namespace Client::Players {
class Player;
}

namespace Client::Debug {

// Plays the game as a person would, with one finger: in the lobby it buys
// the cheapest upgrade the wallet pays for until none is left, then starts
// the run; on each stage it holds the finger where AutoPlayerAim says and
// turns the element strip to the element it names; it taps "win.next" and
// "fail.retry". It reads the scene to decide, but acts only by pointer
// events at screen pixels, so a recorded bot run replays without it.
// Deterministic: it draws no random numbers. It logs each level it ends,
// each crate thrown and each hostage saved, with the frame
// ("AutoPlayer: frame 815: level-01 won after 812 frames"), so a gallery
// or a test knows when to look.
class AutoPlayer {
public:
    // Adds this frame's pointer events to the world's input; call after the
    // frame's other input, before the frame runs.
    void Act(Engine::World& world);

private:
    using Screen = AutoPlayerScene::Screen;

    void Notice(Engine::World& world, Screen screen);
    void Watch(Engine::World& world);
    // One log line: the frame, the scene and what happened.
    void Say(Engine::World& world, const std::string& what) const;
    void Fight(Engine::World& world, Players::Player& player);
    // Taps the priced button of the cheapest upgrade the wallet pays for;
    // false when there is none.
    bool BuyUpgrade(Engine::World& world);
    // Taps the strip one cell towards `weapon`; false when there is no strip.
    bool TurnStripTowards(Engine::World& world, int current, int weapon);
    bool TapWidget(Engine::World& world, const std::string& name);
    // Presses this frame, releases the next, then waits `settleFrames`.
    void Tap(Engine::Input& input, glm::vec2 point, int settleFrames);
    void Hold(Engine::Input& input, glm::vec2 point);
    void Release(Engine::Input& input);

    AutoPlayerScene _scene;
    bool _holding = false;
    bool _tapping = false;
    glm::vec2 _point{0};
    int _wait = 0;  // frames to let a tap take effect
    Screen _screen = Screen::None;
    int64_t _frame = 0;        // frames acted on
    int64_t _levelFrames = 0;  // since the level's lobby showed
    int _crates = 0;           // in flight at the last frame
    int _savedHostages = 0;    // cheering at the last frame
};

}  // namespace Client::Debug
