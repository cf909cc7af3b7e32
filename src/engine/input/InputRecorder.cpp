/*
 * Writes a run's input as JSON lines: Capture adds a frame's focus change, then its key events,
 * then its pointer events, and Finish ends the record with a quit line. Frame numbers come from
 * the caller, and the focus last written is kept between frames so that only changes are recorded.
 */
#include "engine/input/InputRecorder.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

InputRecorder::InputRecorder(const std::string& path) : _path(path), _out(path, std::ios::trunc) {
    if (!_out) throw std::runtime_error("cannot write the input record " + path);
}

void InputRecorder::Line(const std::string& text) {
    _out << text << '\n';
    if (!_out) throw std::runtime_error("cannot write the input record " + _path);
}

void InputRecorder::Capture(uint64_t frame, World& world) {
    const Input& input = world.System<Input>();
    // The first comparison is with true, so a run that starts focused writes no focus line.
    if (world.focused() != _focused) {
        _focused = world.focused();
        Line(nlohmann::json{{"frame", frame}, {"focus", _focused}}.dump());
    }
    for (const Input::KeyRecord& key : input.keyEvents())
        Line(nlohmann::json{{"frame", frame}, {"key", key.key}, {"state", key.down ? "down" : "up"}}.dump());
    // Scripts count pixels from the top; in double the turn is exact both ways.
    const double height = input.screenSize().y;
    for (const Input::PointerRecord& pointer : input.pointerEvents()) {
        const char* what = pointer.event == Input::PointerEvent::Down ? "down"
                         : pointer.event == Input::PointerEvent::Move ? "move"
                                                                      : "up";
        // On a screen 960 high, an engine y of 200 is written as 760; InputScript::Apply turns it
        // back with 960 - 760.
        Line(nlohmann::json{{"frame", frame},
                            {"pointer", what},
                            {"x", double(pointer.position.x)},
                            {"y", height - double(pointer.position.y)}}
                 .dump());
    }
}

void InputRecorder::Finish(uint64_t frame) {
    Line(nlohmann::json{{"frame", frame}, {"quit", true}}.dump());
    _out.flush();
}

}  // namespace Engine
