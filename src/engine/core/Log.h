#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// Process-wide log. Lines go to stderr unless a capture is active; tests
// capture them to check what the game reported.
class Log {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    struct Line {
        LogLevel level;
        std::string message;
    };

    // Collects every line written while it lives (nested captures stack).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<Line>& lines() const { return _lines; }
        bool Contains(const std::string& fragment) const;
        size_t Count(LogLevel level) const;

    private:
        friend class Log;
        std::vector<Line> _lines;
        Capture* _previous;
    };

    // Silences stderr output (headless runs keep it on; benchmarks turn it off).
    static void Quiet(bool quiet);

private:
    static Capture*& Current();
};

}  // namespace Engine
