#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Client::Stages {

class Stage;

// Owns the stages of a level as its direct children, in the order the
// player visits them.
class StagesParent : public Engine::Component {
public:
    int Count() const { return sceneObject().childCount(); }
    // The stage of child `i`; throws std::out_of_range outside the children.
    Stage* GetStage(int i) const;
    // The stage after `stage` (a direct child) by child order, or none.
    Stage* GetNext(const Stage* stage) const;
    // The stage whose ground (a collider on the "Default" layer below the
    // stage object) lies between 0.5 above and 1.0 below `position`, or none.
    Stage* FindStage(const glm::vec3& position) const;

    static constexpr float GroundProbeRaise = 0.5f;
    static constexpr float GroundProbeLength = 1.5f;
};

}  // namespace Client::Stages
