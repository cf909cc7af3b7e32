/*
 * Looks for a shared library near the running executable, loads it and asks its entry function for
 * the module description. Candidates are tried in order, and the first file that exists decides
 * the outcome: if it does not load or match, the search ends with an error instead of trying the
 * next. Success leaves the handle open, since unloading could unmap the code and data behind the
 * returned pointer.
 */
#include "WindowModuleFile.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "engine/app/sdl/WindowModule.h"

namespace Spellpath {

namespace fs = std::filesystem;

namespace {
// Empty where the program cannot tell its own folder.
std::vector<fs::path> Candidates() {
    std::error_code code;
    fs::path executable = fs::read_symlink("/proc/self/exe", code);
    if (code) return {};
    fs::path folder = executable.parent_path();
    return {folder / SPELLPATH_WINDOW_MODULE,
            (folder / SPELLPATH_INSTALLED_WINDOW_MODULE / SPELLPATH_WINDOW_MODULE).lexically_normal()};
}

// dlerror() returns null when no error is pending, and a std::string must not be built from null.
std::string Say(const char* text) { return text ? text : "unknown error"; }
}  // namespace

const Engine::WindowModule* OpenWindowModule(std::string& error) {
    std::vector<fs::path> candidates = Candidates();
    for (const fs::path& file : candidates) {
        std::error_code code;
        if (!fs::exists(file, code)) continue;
        // Bound at once, so a symbol the program lacks is this line, not a crash mid-run.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = "the window module " + file.string() + " does not load: " + Say(dlerror());
            return nullptr;
        }
        auto entry = reinterpret_cast<const Engine::WindowModule* (*)()>(dlsym(handle, Engine::WindowModule::EntryName));
        // A missing symbol and an entry that returns null end in the same error.
        const Engine::WindowModule* module = entry ? entry() : nullptr;
        if (!module) {
            error = "the window module " + file.string() + " has no entry " + Engine::WindowModule::EntryName;
        } else if (module->version != Engine::WindowModule::CurrentVersion) {
            error = "the window module " + file.string() + " is from another build (version " +
                    std::to_string(module->version) + ", this program needs " +
                    std::to_string(Engine::WindowModule::CurrentVersion) + ")";
        } else {
            return module;
        }
        // Closed only after the message is built, because that reads `module->version`, which may
        // lie in the library's memory.
        dlclose(handle);
        return nullptr;
    }
    // Must come before the message below, which reads candidates.front().
    if (candidates.empty()) {
        error = "no window module: the program's own folder is unknown (/proc/self/exe); play with --headless";
        return nullptr;
    }
    error = "no window module (" + candidates.front().string();
    for (std::size_t i = 1; i < candidates.size(); ++i) error += ", " + candidates[i].string();
    error += "): install the game again, or play with --headless";
    return nullptr;
}

}  // namespace Spellpath
