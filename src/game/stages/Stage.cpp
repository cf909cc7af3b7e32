/*
 * Keeps the list of targets for one stage and answers questions about it. Enemies and look points
 * add and remove themselves, and the queries scan the list afresh on each call, so nothing is
 * cached. The queries read through each entry's transform, so an entry has to be taken out before
 * its object goes away.
 */
#include "game/stages/Stage.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "game/stages/StagePlayerLookPoint.h"
#include "game/stages/StagePlayerPoint.h"
#include "game/stages/StagesParent.h"

namespace Client::Stages {

// Room for 32 targets up front spares early reallocations; it is not a limit.
void Stage::Awake() { _playerTargets.reserve(32); }

void Stage::Fields(Engine::FieldVisitor& v) { v("_playerPoints", _playerPoints); }

// Needs a StagesParent above this object, with the stage as its direct child, since the order is
// the sibling order.
Stage* Stage::GetNextState() const { return GetComponentInParent<StagesParent>()->GetNext(this); }

void Stage::PlayerTargets_Add(PlayerTarget target) { _playerTargets.push_back(std::move(target)); }

void Stage::PlayerTargets_Del(PlayerTarget target) {
    // Equality covers priority as well as transform, so a target must be removed with the priority
    // it was added with.
    auto found = std::find(_playerTargets.begin(), _playerTargets.end(), target);
    if (found != _playerTargets.end()) _playerTargets.erase(found);
}

bool Stage::PlayerTargets_HasEnemy() const {
    return std::any_of(_playerTargets.begin(), _playerTargets.end(), [](const PlayerTarget& target) {
        return target.transform->sceneObject().CompareTag("Enemy");
    });
}

Engine::Transform* Stage::PlayerTargets_GetMeleeTarget(const glm::vec3& point) const {
    Engine::Transform* best = nullptr;
    int bestPriority = std::numeric_limits<int>::min();
    float bestDistance = std::numeric_limits<float>::max();
    for (const PlayerTarget& target : _playerTargets) {
        const float distance = glm::distance(point, target.transform->position());
        // A higher priority wins at any distance and restarts the distance comparison. With
        // priority 5 at distance 3, then 10 at 9, then 10 at 4, the choice moves each time and
        // ends on the last.
        if (target.priority > bestPriority) {
            best = target.transform;
            bestPriority = target.priority;
            bestDistance = distance;
        } else if (target.priority == bestPriority && distance < bestDistance) {
            best = target.transform;
            bestDistance = distance;
        }
    }
    return best;
}

glm::vec3 Stage::GetPlayerPoint(int id) const { return _playerPoints.at(id)->transform().position(); }

glm::vec3 Stage::GetPlayerPointDirection(int id) const { return _playerPoints.at(id)->transform().forward(); }

StagePlayerLookPoint* Stage::CreatePLayerLookPoint(const glm::vec3& position, float lifetime, int priority) {
    Engine::SceneObject* object = world().CreateObject("StagePlayerLookPoint");
    auto* lookPoint = object->AddComponent<StagePlayerLookPoint>();
    // Lifetime, stage and priority must be set before the look point's Start runs, because Start
    // reads all three.
    lookPoint->lifetime(lifetime);
    lookPoint->stage(this);
    object->transform().position(position);
    lookPoint->priority(priority);
    return lookPoint;
}

}  // namespace Client::Stages
