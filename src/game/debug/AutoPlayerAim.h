#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace Engine {
class Camera;
class World;
}  // namespace Engine

namespace Client::Players {
class Player;
}

namespace Client::Enemies {
class Enemy;
}

namespace Client::Debug {

// Where the autoplayer's finger goes on the player's stage, and with which
// element: a thrown crate in flight first (any element breaks it), then,
// while a hostage on the stage is alive, the enemy nearest to one, else the
// target the player's own aim takes; always an enemy some open element can
// hurt (a standing shield needs an element it soaks), and only what the
// camera shows outside the top-left corner (a finger held there opens the
// debug window). It looks only at what the game keeps listed (the stage's
// targets and hostage list, the scene's roots) and changes nothing.
class AutoPlayerAim {
public:
    struct Shot {
        glm::vec2 pixel;  // screen pixels, origin bottom left, whole
        int weapon;       // the element index to fire
    };

    static std::optional<Shot> Choose(Engine::World& world, const Players::Player& player, const Engine::Camera& camera);

private:
    // The weapon to use on `enemy`: the current one while it can hurt it,
    // else the first that can; none when no weapon can.
    static std::optional<int> ChooseWeapon(const Players::Player& player, Enemies::Enemy& enemy);
    static std::optional<Shot> Crate(Engine::World& world, const Players::Player& player, const Engine::Camera& camera);
};

}  // namespace Client::Debug
