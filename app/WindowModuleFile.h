#pragma once
#include <string>

namespace Engine {
struct WindowModule;
}

namespace Spellpath {

// Opens the window module: beside the program (the build tree), else where
// `cmake --install` puts it relative to the program. On a fault returns null
// and sets `error` to one line naming the file and what went wrong. The module
// stays loaded to the end of the process.
const Engine::WindowModule* OpenWindowModule(std::string& error);

}  // namespace Spellpath
