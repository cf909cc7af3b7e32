/*
 * Tests the sum before each suspension: 0.5 seconds with frames of 0.2 waits three frames, and
 * zero seconds returns without waiting.
 */
#include "game/player/FrameTimeWait.h"

namespace Client::Players::Weapons {

Engine::Routine WaitFrameTimes(const Engine::Time& time, float seconds) {
    float counter = 0;
    while (counter < seconds) {
        counter += time.deltaTime;
        co_await Engine::NextFrame{};
    }
}

}  // namespace Client::Players::Weapons
