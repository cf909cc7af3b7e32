#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace Engine {
class Input;
class World;
}  // namespace Engine

namespace Client::Players {
class Player;
}

namespace Client::Enemies {
class Enemy;
}

namespace Client::Debug {

// Plays the game as a person would, with one finger: it starts the run from
// the lobby, holds the finger on the stage's target the player's aim takes,
// turns the element strip to an element that can hurt that target (the
// shield's elements first while it stands), and taps "win.next" and
// "fail.retry". It reads the scene to decide, but acts only by pointer
// events at screen pixels, so a recorded bot run replays without it.
// Deterministic: it draws no random numbers.
class AutoPlayer {
public:
    // Adds this frame's pointer events to the world's input; call after the
    // frame's other input, before the frame runs.
    void Act(Engine::World& world);

private:
    void Fight(Engine::World& world, Players::Player& player);
    // The weapon to use on `enemy`: the current one while it can hurt it,
    // else the first that can; none when no weapon can.
    std::optional<int> ChooseWeapon(Players::Player& player, Enemies::Enemy& enemy) const;
    // Taps the strip one cell towards `weapon`; false when there is no strip.
    bool TurnStripTowards(Engine::World& world, int current, int weapon);
    bool TapWidget(Engine::World& world, const std::string& name);
    void Tap(Engine::Input& input, glm::vec2 point);
    void Hold(Engine::Input& input, glm::vec2 point);
    void Release(Engine::Input& input);

    bool _holding = false;
    bool _tapping = false;
    glm::vec2 _point{0};
    int _wait = 0;  // frames to let a tap take effect
};

}  // namespace Client::Debug
