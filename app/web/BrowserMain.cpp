// spellpath in the browser: opens the packed content and the saved state in
// the page's persistent folder, loads the start-up scene and hands the world
// to the page's animation frames. main returns; the world lives on.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "RunReport.h"
#include "engine/audio/mixer/AudioSystem.h"
#include "engine/audio/web/WebAudioDevice.h"
#include "engine/app/web/BrowserStorage.h"
#include "engine/app/web/RunInBrowser.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/TapTarget.h"
#include "game/runtime/GameRuntime.h"

namespace {

constexpr const char* ContentFolder = "/content";  // where the packed data file unpacks

Engine::World& TheWorld() {
    static Engine::World world{Engine::Project{}, 0};
    return world;
}

void ShowError(const std::string& message) {
    std::fprintf(stderr, "spellpath: %s\n", message.c_str());
    EM_ASM({ if (Module.onGameError) Module.onGameError(UTF8ToString($0)); }, message.c_str());
}

}  // namespace

int main() {
    Client::RegisterTypes();
    Engine::World& world = TheWorld();
    try {
        world.System<Engine::Content>().Open(ContentFolder);
        Engine::PreferenceStore& store =
            Engine::Preferences::Open(world, std::filesystem::path(Engine::BrowserStorage::Folder) / "prefs.json");
        store.savedHook(&Engine::BrowserStorage::Persist);
        Client::SetUpWorld(world);
        // Before the first scene, so the lobby's music is made for an output that listens.
        static Engine::WebAudioDevice audio(world.System<Engine::AudioSystem>().mixer());
        world.LoadSceneNow("startup");
        Engine::RunInBrowser(world, Engine::BrowserOptions{});
    } catch (const std::exception& fault) {
        ShowError(fault.what());
        return 1;
    }
    return 0;
}

// For the page's tests: the run's report, and where a tap on a named widget lands (game pixels).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* spellpath_report() {
    static std::string text;
    text = Spellpath::RunReport(TheWorld(), engine_frames()).dump();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* spellpath_tap_target(const char* name) {
    static std::string text;
    try {
        glm::vec2 point = Engine::FindTapTarget(TheWorld(), name);
        text = nlohmann::json{point.x, point.y}.dump();
    } catch (const std::exception&) {
        text = "null";
    }
    return text.c_str();
}

}
