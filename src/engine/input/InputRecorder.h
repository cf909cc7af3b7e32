#pragma once
#include <cstdint>
#include <fstream>
#include <string>

namespace Engine {

class World;

// Writes every input a run receives as an input script (see InputScript):
// the frame's pointer and key events in their order, and focus changes.
// Replayed with the same seed, frame time, screen size and starting store,
// the script plays the run again event for event.
class InputRecorder {
public:
    // Throws std::runtime_error when the file cannot be written.
    explicit InputRecorder(const std::string& path);

    // Call once a frame's input is complete, right before the frame runs.
    void Capture(uint64_t frame, World& world);
    // The run stopped before `frame`: a replay stops there too.
    void Finish(uint64_t frame);

private:
    void Line(const std::string& text);

    std::string _path;
    std::ofstream _out;
    bool _focused = true;
};

}  // namespace Engine
