#pragma once
#include "engine/core/Component.h"

namespace Client::Stages {

// A marker on a stage: only its position and forward direction are read.
class StagePlayerPoint : public Engine::Component {};

}  // namespace Client::Stages
