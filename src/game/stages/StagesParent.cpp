/*
 * Finds stages in two ways: by child order for the path, and by a downward ray for the ground
 * under a position.
 */
#include "game/stages/StagesParent.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/stages/Stage.h"

namespace Client::Stages {

Stage* StagesParent::GetStage(int i) const {
    Engine::SceneObject* child = sceneObject().child(i);
    if (!child) throw std::out_of_range("StagesParent.GetStage(" + std::to_string(i) + ")");
    return child->GetComponent<Stage>();
}

Stage* StagesParent::GetNext(const Stage* stage) const {
    const int next = stage->sceneObject().siblingIndex() + 1;
    // Reaching the count means the last stage, so none is returned instead of letting GetStage
    // throw: of 3 children, index 2 gives next = 3.
    return next == Count() ? nullptr : GetStage(next);
}

Stage* StagesParent::FindStage(const glm::vec3& position) const {
    const Engine::LayerMask ground{world().project().GetMask({"Default"})};
    Engine::RaycastHit hit;
    // The ray starts above the position so that ground slightly higher is still hit; at y = 2 it
    // runs from 2.5 down to 1.
    if (!world().System<Engine::PhysicsWorld>().Raycast(position + glm::vec3(0, GroundProbeRaise, 0),
                                                         glm::vec3(0, -1, 0), hit, GroundProbeLength, ground))
        return nullptr;
    // The collider may sit deeper in the stage's tree; ground outside a stage gives none.
    return hit.collider->GetComponentInParent<Stage>();
}

}  // namespace Client::Stages
