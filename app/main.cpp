// spellpath: the game. Reads the command line, opens the content, loads the
// first scene and runs it in a window or headless.
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "ContentFolder.h"
#include "HeadlessRun.h"
#include "RunReport.h"
#include "engine/audio/mixer/AudioCapture.h"
#include "engine/audio/mixer/AudioSystem.h"
#include "engine/core/ContentError.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/TapTarget.h"
#include "game/debug/AutoPlayer.h"
#include "game/runtime/GameRuntime.h"
#ifdef SPELLPATH_HAS_WINDOW
#include "WindowModuleFile.h"
#include "engine/app/sdl/RunWindowed.h"
#include "engine/app/sdl/WindowModule.h"
#endif

int main(int argc, char** argv) {
    std::string error;
    auto parsed = Spellpath::ParseCommandLine(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "spellpath: %s\n%s", error.c_str(), Spellpath::Usage());
        return 2;
    }
    Spellpath::Options& options = *parsed;
    if (options.help) {
        std::fputs(Spellpath::Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(Spellpath::VersionLine().c_str());
        return 0;
    }
#ifdef SPELLPATH_HAS_WINDOW
    // Only a windowed run loads the window module (and SDL2 with it), before any work is done.
    const Engine::WindowModule* windowModule = nullptr;
    if (!options.headless) {
        std::string moduleError;
        windowModule = Spellpath::OpenWindowModule(moduleError);
        if (!windowModule) {
            std::fprintf(stderr, "spellpath: %s\n", moduleError.c_str());
            return 1;
        }
    }
#endif
    if (options.content.empty()) options.content = Spellpath::DefaultContentFolder();

    Client::RegisterTypes();
    Engine::World world(Engine::Project{}, options.seed);
    world.System<Engine::Input>().screenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    int frames = 0;
    try {
        Engine::InputScript script;
        if (!options.input.empty()) script = Engine::InputScript::Load(options.input);
        script.tapResolver([](Engine::World& w, const std::string& name) -> std::optional<glm::vec2> {
            return Engine::FindTapTarget(w, name);  // throws, naming the tap, when nothing matches
        });
        std::optional<Engine::InputRecorder> recorder;
        if (!options.record.empty()) recorder.emplace(options.record);
        std::optional<Client::Debug::AutoPlayer> bot;
        if (options.bot) bot.emplace();
        std::optional<Engine::AudioCapture> capture;
        if (!options.audioCapture.empty()) capture.emplace(world.System<Engine::AudioSystem>().mixer());
        // Every input of a frame, from the window, the script or the bot, is in before the recorder reads it.
        auto feed = [&](uint64_t frame) {
            script.Apply(frame, world);
            if (bot) bot->Act(world);
            if (recorder) recorder->Capture(frame, world);
            if (capture && frame > 1) capture->Advance(options.dt);  // the sound of the frame before
        };
        world.System<Engine::Content>().Open(options.content);
        Engine::Preferences::Open(world, options.prefs);
        Client::SetUpWorld(world);
        world.LoadSceneNow(options.scene);
#ifdef SPELLPATH_HAS_WINDOW
        if (windowModule) {
            Engine::WindowOptions window;
            window.width = options.width;
            window.height = options.height;
            window.frames = options.frames;
            window.screenshotPath = options.screenshot;
            window.screenshotFrame = options.screenshotFrame;
            // A scripted or recorded run keeps a fixed frame time, so it plays again exactly.
            if (!options.input.empty() || recorder || bot || capture) window.fixedFrameTime = options.dt;
            window.beforeFrame = [&](int frame) { feed(static_cast<uint64_t>(frame)); };
            // The sound device plays for windowed runs only; without a device the game plays silent.
            Engine::Mixer* sound = capture ? nullptr : &world.System<Engine::AudioSystem>().mixer();
            frames = windowModule->run(world, window, sound);
        } else
#endif
        {
            frames = Spellpath::RunHeadless(world, options, feed);
        }
        if (recorder) recorder->Finish(static_cast<uint64_t>(frames) + 1);
        if (capture) {
            capture->Advance(options.dt);
            if (!capture->Write(options.audioCapture)) {
                std::fprintf(stderr, "spellpath: cannot write %s\n", options.audioCapture.c_str());
                return 1;
            }
            std::fprintf(stderr, "spellpath: %s: %.2f s, peak %.3f, rms %.3f\n", options.audioCapture.c_str(),
                         capture->seconds(), capture->peak(), capture->rms());
        }
    } catch (const Engine::ContentError& fault) {
        std::fprintf(stderr, "spellpath: %s\n", fault.what());
        return 1;
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "spellpath: %s\n", fault.what());
        return 1;
    }

    if (options.report) {
        std::cout << Spellpath::RunReport(world, frames).dump() << std::endl;
    }
    return 0;
}
