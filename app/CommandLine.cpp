/*
 * Turns the argument vector into an Options value in one left-to-right pass, starting from the
 * defaults the struct declares. A failing branch returns no value at all, so the caller never sees
 * half-filled options. Number ranges are checked here, while paths and names are stored without
 * testing that they exist. A repeated option overwrites the earlier value, because a match simply
 * assigns.
 */
#include "CommandLine.h"

#include <charconv>
#include <cstring>

namespace Spellpath {

const char* Usage() {
    return "usage: spellpath [--content DIR] [--scene NAME] [--headless] [--frames N] [--dt SECONDS]\n"
           "                 [--seed N] [--size WxH] [--prefs PATH] [--input FILE] [--report]\n"
           "                 [--record FILE] [--bot] [--audio-capture FILE]\n"
           "                 [--screenshot PATH] [--screenshot-frame N] [--help] [--version]\n"
           "  --content DIR       content folder (default: the installed content, else the built-in one)\n"
           "  --scene NAME        first scene (default: startup)\n"
           "  --headless          no window: fixed frame time, scripted input\n"
           "  --frames N          headless: frames to run (default 600); windowed: stop after N frames\n"
           "  --dt SECONDS        headless frame time (default 1/60)\n"
           "  --seed N            random seed (default 0)\n"
           "  --size WxH          window or headless screen size in pixels (default 540x960)\n"
           "  --prefs PATH        preference store file (default: the user's data folder)\n"
           "  --input FILE        scripted input, one JSON object per line\n"
           "  --record FILE       write every input of the run as an input script for --input\n"
           "  --bot               the autoplayer plays the game through the input\n"
           "  --audio-capture FILE  write the run's sound as a WAV file (no sound device is opened)\n"
           "  --report            print a JSON report at exit\n"
           "  --screenshot PATH   write a PNG of the frame given by --screenshot-frame (windowed)\n"
           "  --version           print the version and exit\n";
}

std::string VersionLine() { return std::string("spellpath ") + SPELLPATH_VERSION; }

namespace {
// Succeeds only when from_chars consumes the whole text, so "12x", " 5", "+5" and an empty string
// fail, as does a number too large for T. After a partial match such as "12x", `out` already holds
// 12, so callers must not use it on failure.
template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [rest, error] = std::from_chars(text, end, out);
    return error == std::errc() && rest == end;
}
}  // namespace

std::optional<Options> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves `i` onto it, so the loop does not read it again as an
        // option. Call it once per option at most. Whatever follows is taken, dashes or not:
        // `--scene --bot` names the scene "--bot".
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--report") {
            options.report = true;
        } else if (arg == "--bot") {
            options.bot = true;
        } else if (arg == "--content" || arg == "--scene" || arg == "--prefs" || arg == "--input" || arg == "--screenshot" ||
                   arg == "--record" || arg == "--audio-capture") {
            const char* v = value();
            if (!v) return std::nullopt;
            // An empty string in Options means "not given", so `--content ""` would otherwise
            // quietly select the default folder.
            if (!*v) {
                error = arg + " needs a non-empty value";
                return std::nullopt;
            }
            // The last arm stands for --screenshot. A name added to the condition above without an
            // arm here would also write to that field.
            std::string& target = arg == "--content" ? options.content
                                : arg == "--scene"   ? options.scene
                                : arg == "--prefs"   ? options.prefs
                                : arg == "--input"   ? options.input
                                : arg == "--record"  ? options.record
                                : arg == "--audio-capture" ? options.audioCapture
                                                     : options.screenshot;
            target = v;
        } else if (arg == "--frames" || arg == "--screenshot-frame") {
            const char* v = value();
            int n = 0;
            // Zero is accepted, but negatives are refused because the default of -1 marks a frame
            // count that was not given.
            if (!v || !ParseNumber(v, n) || n < 0) {
                // When the value is missing, value() has already written the more exact message,
                // which this test keeps. It relies on the caller passing in an empty `error`.
                if (error.empty()) error = arg + " expects a whole number of frames";
                return std::nullopt;
            }
            (arg == "--frames" ? options.frames : options.screenshotFrame) = n;
        } else if (arg == "--dt") {
            const char* v = value();
            float dt = 0;
            // Negating the in-range test also refuses NaN, which from_chars can read from "nan":
            // both comparisons are false for it, so `dt <= 0 || dt > 1` would let it through.
            if (!v || !ParseNumber(v, dt) || !(dt > 0 && dt <= 1)) {
                if (error.empty()) error = "--dt expects seconds in (0, 1]";
                return std::nullopt;
            }
            options.dt = dt;
        } else if (arg == "--seed") {
            const char* v = value();
            // The field is unsigned 32-bit, so "-1" and 4294967296 both fail.
            if (!v || !ParseNumber(v, options.seed)) {
                if (error.empty()) error = "--seed expects a whole number";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            const char* v = value();
            if (!v) return std::nullopt;
            std::string text = v;
            size_t x = text.find('x');
            int w = 0, h = 0;
            // "540x960" splits at index 3 into "540" and "960". Only the first x splits, so
            // "540x960x2" leaves "960x2", which does not parse. Both bounds, 16 and 16384, are
            // themselves allowed.
            if (x == std::string::npos || !ParseNumber(text.substr(0, x).c_str(), w) ||
                !ParseNumber(text.substr(x + 1).c_str(), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--size expects WxH in pixels, for example 540x960";
                return std::nullopt;
            }
            options.width = w;
            options.height = h;
        } else {
            error = "unknown argument: " + arg;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace Spellpath
