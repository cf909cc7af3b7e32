/*
 * Sends log lines either to the innermost active capture or to stderr. Captures form a stack
 * through their previous pointers, so they must end in the reverse order of their creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
bool g_quiet = false;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

// Returns a reference to the one shared pointer, so a capture can install itself by assigning to
// the result.
Log::Capture*& Log::Current() {
    static Capture* current = nullptr;
    return current;
}

void Log::Info(const std::string& message) { Write(LogLevel::Info, message); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Log::Error(const std::string& message) { Write(LogLevel::Error, message); }

// The capture is checked before the quiet flag, so lines are recorded even when output is
// silenced, and a captured line is not printed.
void Log::Write(LogLevel level, const std::string& message) {
    if (Capture* capture = Current()) {
        capture->_lines.push_back({level, message});
        return;
    }
    if (!g_quiet) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

void Log::Quiet(bool quiet) { g_quiet = quiet; }

Log::Capture::Capture() : _previous(Current()) { Current() = this; }
Log::Capture::~Capture() { Current() = _previous; }

bool Log::Capture::Contains(const std::string& fragment) const {
    for (const Line& line : _lines)
        if (line.message.find(fragment) != std::string::npos) return true;
    return false;
}

size_t Log::Capture::Count(LogLevel level) const {
    size_t count = 0;
    for (const Line& line : _lines) count += line.level == level;
    return count;
}

}  // namespace Engine
