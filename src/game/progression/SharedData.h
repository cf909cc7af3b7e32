#pragma once
#include "engine/core/TypeInfo.h"

namespace Client {

// The run flags of one level scene.
class SharedData : public Engine::Serializable {
public:
    bool isRunState = false;     // the run flow state is active; player and enemies act only then
    bool isDeadHostage = false;  // a hostage is dying; the run switches to fail
};

}  // namespace Client
