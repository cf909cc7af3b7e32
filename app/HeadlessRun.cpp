/*
 * Drives the world with a constant time step, opening each frame's input before `feed` fills it.
 */
#include "HeadlessRun.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Spellpath {

int RunHeadless(Engine::World& world, const Options& options, const std::function<void(uint64_t frame)>& feed) {
    const int frames = options.frames >= 0 ? options.frames : 600;
    int ran = 0;
    while (ran < frames && !world.quitRequested()) {
        world.System<Engine::Input>().BeginFrame();
        feed(static_cast<uint64_t>(ran) + 1);
        // The feed itself may lead to a quit; that frame is then neither run nor counted.
        if (world.quitRequested()) break;
        world.Frame(options.dt);
        ++ran;
    }
    if (!world.quitRequested()) world.Quit();
    return ran;
}

}  // namespace Spellpath
