#pragma once
#include "engine/core/Component.h"

namespace Client {

// A state of the level's flow: a scene object of its own, active while the
// state is current. It hands over by switching itself off, then the next
// state on, so the next state's enable sees this one's disable done.
class FlowState : public Engine::Component {
protected:
    void HandOver(Engine::SceneObject& next) {
        sceneObject().SetActive(false);
        next.SetActive(true);
    }
};

}  // namespace Client
