// spellpath_save_loop PATH: saves the preference store on every frame, as
// often as it can, until it is killed. Each state n sets every key the game
// writes to a value made from n; after each save that returned, n goes to
// standard output, so a killer knows the last state that is surely on disk.
#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "StoreState.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: spellpath_save_loop PATH\n", stderr);
        return 2;
    }
    Engine::World world;
    Engine::PreferenceStore& store = Engine::Preferences::Open(world, argv[1]);
    for (int n = StoreState::Read(store).value_or(0) + 1;; ++n) {
        StoreState::Write(store, n);
        if (!store.Save()) return 1;
        std::printf("%d\n", n);
        std::fflush(stdout);
        world.Frame(1.0f / 60);
    }
}
