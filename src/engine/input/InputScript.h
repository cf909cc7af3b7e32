#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class World;

// Scripted input for headless runs: one JSON object per line, applied
// before the frame it names (frames count from 1):
//   {"frame": 12, "pointer": "down", "x": 270, "y": 480}   also "move", "up"
//   {"frame": 30, "key": "F3", "state": "down"}             "state": "up" releases
//   {"frame": 31, "focus": false}
//   {"frame": 40, "tap": "win.next"}    down on frame 40, up on frame 41, on the named widget
//   {"frame": 90, "quit": true}
// Pointer positions are pixels of the --size screen from its top-left
// corner; the input module's own positions start at the bottom left.
class InputScript {
public:
    // Throws ContentError naming the file and line.
    static InputScript Load(const std::string& path);
    static InputScript Parse(const std::string& text, const std::string& file);

    // Finds the screen point (engine pixels, bottom-left origin) of the
    // widget to tap by name; none when nothing matches.
    using TapResolver = std::function<std::optional<glm::vec2>(World&, const std::string& name)>;
    void tapResolver(TapResolver resolver) { _tapResolver = std::move(resolver); }

    // Feeds the frame's events to the world. A tap whose name matches
    // nothing throws std::runtime_error.
    void Apply(uint64_t frame, World& world);
    uint64_t lastFrame() const;
    bool empty() const { return _events.empty(); }

private:
    struct Event {
        uint64_t frame = 0;
        enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Focus, Tap, Quit } kind;
        // Script pixels; turned into engine pixels in double, so a recorded
        // position replays to the very float it was recorded from.
        glm::dvec2 position{0};
        bool hasPosition = false;
        std::string name;
        bool flag = false;
    };
    std::vector<Event> _events;
    size_t _next = 0;
    std::optional<uint64_t> _tapRelease;
    glm::vec2 _tapPoint{0};
    TapResolver _tapResolver;
};

}  // namespace Engine
