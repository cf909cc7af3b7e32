#include "HeadlessRun.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace Spellpath {

int RunHeadless(Engine::World& world, Engine::InputScript& script, const Options& options) {
    const int frames = options.frames >= 0 ? options.frames : 600;
    int ran = 0;
    while (ran < frames && !world.quitRequested()) {
        world.System<Engine::Input>().BeginFrame();
        script.Apply(static_cast<uint64_t>(ran) + 1, world);
        if (world.quitRequested()) break;
        world.Frame(options.dt);
        ++ran;
    }
    if (!world.quitRequested()) world.Quit();
    return ran;
}

}  // namespace Spellpath
