/*
 * Turns script text into a list of events sorted by frame, then hands them to the world as the
 * frames pass. Load reads the file and leaves the checking of its lines to Parse, which refuses a
 * bad line before anything is applied. Apply keeps its place in the list and a tap's pending
 * release between calls, so it has to be called with rising frame numbers. The tap resolver must
 * be set before the first frame that holds a tap.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/RegularFile.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {
// Beyond a float's range a position would turn infinite.
double Coordinate(const nlohmann::json& value, const std::string& file, const std::string& where) {
    double number = value.get<double>();
    // A double holds far larger numbers than a float: 1e39 is refused here, 3e38 passes.
    if (std::fabs(number) > std::numeric_limits<float>::max())
        throw ContentError(file, where, "number out of a float's range");
    return number;
}
}  // namespace

InputScript InputScript::Load(const std::string& path) {
    // A script is a few events a line; the bound keeps a device such as /dev/zero from filling memory.
    constexpr std::size_t kMaxFileSize = std::size_t(64) << 20;
    RegularFile::Result file = RegularFile::Read(path, kMaxFileSize);
    if (file.status != RegularFile::Status::Read)
        throw ContentError(path, "", "cannot open the input script (" + file.error + ")");
    return Parse(file.text, path);
}

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank lines are counted too, so the number in an error matches the line in the file.
        ++number;
        std::string where = "line " + std::to_string(number);
        // std::getline leaves the \r of a Windows line ending in place, so a line holding just
        // that counts as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With false as the last argument a malformed line gives a discarded value instead of a
        // JSON exception, and the error below can name the file and line.
        nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) throw ContentError(file, where, "expected one JSON object");
        // The order of the tests matters: operator[] on a missing key would insert a null. -1, 1.5
        // and "3" fail the unsigned test, and 0 is refused on its own.
        if (!json.contains("frame") || !json["frame"].is_number_unsigned() || json["frame"].get<uint64_t>() == 0)
            throw ContentError(file, where + " /frame", "expected a frame number from 1");
        Event event;
        event.frame = json["frame"].get<uint64_t>();
        auto readPosition = [&] {
            // Leaving out both coordinates is allowed at this point; giving just one is an error,
            // since the missing one reads as null.
            if (!json.contains("x") && !json.contains("y")) return;
            if (!json.value("x", nlohmann::json()).is_number() || !json.value("y", nlohmann::json()).is_number())
                throw ContentError(file, where, "expected numbers \"x\" and \"y\"");
            event.position = {Coordinate(json["x"], file, where + " /x"), Coordinate(json["y"], file, where + " /y")};
            event.hasPosition = true;
        };
        // The kinds are tried in this order, so a line with both "pointer" and "key" is a pointer
        // event. A value of the wrong type falls through to the later kinds and, if none fits, to
        // the error at the end.
        if (json.contains("pointer") && json["pointer"].is_string()) {
            std::string what = json["pointer"].get<std::string>();
            readPosition();
            if (what == "down") event.kind = Event::Kind::PointerDown;
            else if (what == "move") event.kind = Event::Kind::PointerMove;
            else if (what == "up") event.kind = Event::Kind::PointerUp;
            else throw ContentError(file, where + " /pointer", "expected \"down\", \"move\" or \"up\"");
            // An up may come without a position; Apply then calls PointerUp without a point.
            if (!event.hasPosition && event.kind != Event::Kind::PointerUp)
                throw ContentError(file, where, "a pointer down or move needs \"x\" and \"y\"");
        } else if (json.contains("key") && json["key"].is_string()) {
            event.name = json["key"].get<std::string>();
            // A key without a "state" is a press. The comparison is between JSON values, so a
            // state such as 1 equals neither word and is refused.
            const nlohmann::json state = json.value("state", nlohmann::json("down"));
            if (state != "down" && state != "up") throw ContentError(file, where + " /state", "expected \"down\" or \"up\"");
            event.kind = state == "down" ? Event::Kind::KeyDown : Event::Kind::KeyUp;
        } else if (json.contains("focus") && json["focus"].is_boolean()) {
            event.kind = Event::Kind::Focus;
            event.flag = json["focus"].get<bool>();
        } else if (json.contains("tap") && json["tap"].is_string()) {
            event.kind = Event::Kind::Tap;
            event.name = json["tap"].get<std::string>();
        } else if (json.contains("quit")) {
            event.kind = Event::Kind::Quit;
        } else {
            throw ContentError(file, where, "expected \"pointer\", \"key\", \"focus\", \"tap\" or \"quit\"");
        }
        script._events.push_back(std::move(event));
    }
    // The sort must be stable: a down and an up on the same frame have to stay in file order.
    // Lines for frames 5, 3, 5 become 3, 5, 5 with the two fives as written.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

// The list is sorted, so the last event has the highest frame. A tap's release one frame later is
// not counted.
uint64_t InputScript::lastFrame() const { return _events.empty() ? 0 : _events.back().frame; }

void InputScript::Apply(uint64_t frame, World& world) {
    Input& input = world.System<Input>();
    const double height = input.screenSize().y;
    auto toEngine = [height](glm::dvec2 p) {
        // A y near a float's limit may pass it once turned over.
        const double limit = std::numeric_limits<float>::max();
        return glm::vec2(float(p.x), float(std::clamp(height - p.y, -limit, limit)));
    };
    // The release comes before this frame's own events, so with taps on frames 40 and 41 the first
    // is lifted before the second goes down.
    if (_tapRelease && *_tapRelease <= frame) {
        input.PointerUp(_tapPoint);
        _tapRelease.reset();
    }
    // Events of frames that were passed over are delivered as well: after frame 3, a call for
    // frame 5 also applies those of frame 4.
    while (_next < _events.size() && _events[_next].frame <= frame) {
        const Event& event = _events[_next++];
        switch (event.kind) {
            case Event::Kind::PointerDown: input.PointerDown(toEngine(event.position)); break;
            case Event::Kind::PointerMove: input.PointerMove(toEngine(event.position)); break;
            case Event::Kind::PointerUp:
                if (event.hasPosition) input.PointerUp(toEngine(event.position));
                else input.PointerUp();
                break;
            case Event::Kind::KeyDown: input.KeyDown(event.name); break;
            case Event::Kind::KeyUp: input.KeyUp(event.name); break;
            case Event::Kind::Focus: world.SetFocus(event.flag); break;
            case Event::Kind::Quit: world.Quit(); break;
            case Event::Kind::Tap: {
                // A resolver that was not set ends in the same error as a name it cannot find.
                std::optional<glm::vec2> point = _tapResolver ? _tapResolver(world, event.name) : std::nullopt;
                if (!point) throw std::runtime_error("tap: no active widget named \"" + event.name + "\"");
                // The point is already in engine pixels, so it skips toEngine. It is kept so that
                // the release lands where the press did, even if the widget moves in between.
                _tapPoint = *point;
                input.PointerDown(_tapPoint);
                _tapRelease = frame + 1;
                break;
            }
        }
    }
}

}  // namespace Engine
