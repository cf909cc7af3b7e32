#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Client::Stages {

class StagePlayerLookPoint;
class StagePlayerPoint;

// One stop on the player's path: its player points and the list of targets
// that hold the player's gaze. An empty list means the stage is cleared.
// Runs before the enemies and hostages that register on it.
class Stage : public Engine::Component {
public:
    static constexpr int ExecutionOrder = -10;

    struct PlayerTarget {
        int priority = 0;
        Engine::Ref<Engine::Transform> transform;
        // Same priority and the same object.
        bool operator==(const PlayerTarget&) const = default;
    };

    void Awake() override;
    void Fields(Engine::FieldVisitor& v) override;

    // The stage after this one on the path, or none after the last.
    Stage* GetNextState() const;

    int PlayerTargets_Count() const { return static_cast<int>(_playerTargets.size()); }
    // In the order they joined; for readers that only look.
    const std::vector<PlayerTarget>& playerTargets() const { return _playerTargets; }
    // Duplicates are kept.
    void PlayerTargets_Add(PlayerTarget target);
    // Removes the first equal entry; nothing if there is none.
    void PlayerTargets_Del(PlayerTarget target);
    // Whether a target's object carries the "Enemy" tag.
    bool PlayerTargets_HasEnemy() const;
    // The target of highest priority, the nearest to `point` among equals and
    // the earliest among equally near ones; none for an empty list.
    Engine::Transform* PlayerTargets_GetMeleeTarget(const glm::vec3& point) const;

    // Point 0 is where the player fights, point 1 where it takes off; ids
    // outside the points throw std::out_of_range.
    glm::vec3 GetPlayerPoint(int id) const;
    glm::vec3 GetPlayerPointDirection(int id) const;

    // A look point at `position` (a new root object) that joins this stage's
    // targets on its first frame and leaves `lifetime` seconds later.
    StagePlayerLookPoint* CreatePLayerLookPoint(const glm::vec3& position, float lifetime, int priority);

    bool isPlayerOnStage() const { return _isPlayerOnStage; }
    void isPlayerOnStage(bool value) { _isPlayerOnStage = value; }

private:
    std::vector<PlayerTarget> _playerTargets;
    std::vector<Engine::Ref<StagePlayerPoint>> _playerPoints;
    bool _isPlayerOnStage = false;
};

}  // namespace Client::Stages
