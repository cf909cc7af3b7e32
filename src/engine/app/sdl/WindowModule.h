#pragma once
// What the window module offers the program that opens it at run time. The
// module (this folder, audio/sdl and render/gl) is the only code that needs
// SDL2 and a GL loader, so a program that never opens a window never loads
// them. The module carries no engine or GUI state of its own: every engine
// and Dear ImGui symbol it uses is the program's (the program exports them),
// so there is one world, one log and one GUI context.

namespace Engine {

class Mixer;
class World;
struct WindowOptions;

struct WindowModule {
    // Bumped whenever this table or WindowOptions changes, so a module left
    // from another build is refused instead of called with the wrong layout.
    static constexpr int CurrentVersion = 1;
    static constexpr const char* EntryName = "EngineWindowModule";

    int version;
    // RunWindowed, with the mixer played on the default sound device for the
    // run when `sound` is given (silent where no device opens).
    int (*run)(World& world, const WindowOptions& options, Mixer* sound);
};

}  // namespace Engine

// The module's one entry point, looked up by name (WindowModule::EntryName).
extern "C" const Engine::WindowModule* EngineWindowModule();
