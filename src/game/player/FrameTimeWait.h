#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace Client::Players::Weapons {

// Waits frame by frame until the frame times, counted from the frame it
// starts in, add up to `seconds`: the guns' pauses follow the frames played
// rather than the clock.
Engine::Routine WaitFrameTimes(const Engine::Time& time, float seconds);

}  // namespace Client::Players::Weapons
