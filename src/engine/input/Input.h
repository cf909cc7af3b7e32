#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"

namespace Engine {

// Keyboard and primary-pointer state of one frame, a module of the world
// (world.System<Input>()). The platform (the SDL window, or a headless input
// script) writes events before the frame; components read. Keys are named
// as in scripts and key bindings: "F2", "F3", "F4", "Space", "Escape",
// "Return", "A".."Z", "0".."9", "Left", ...
// Pointer positions are screen pixels with the origin at the bottom left.
class Input final : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Input;
    explicit Input(World& world) : WorldSystem(world) {}

    // Called by the platform at the start of every frame, before events.
    void BeginFrame();

    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    bool GetKey(const std::string& key) const;      // held
    bool GetKeyDown(const std::string& key) const;  // went down this frame
    bool GetKeyUp(const std::string& key) const;    // went up this frame

    void PointerDown(const glm::vec2& position);
    void PointerMove(const glm::vec2& position);
    void PointerUp(const glm::vec2& position);
    void PointerUp() { PointerUp(_pointerPosition); }
    bool pointerHeld() const { return _pointerHeld; }
    bool pointerWentDown() const { return _pointerDown; }
    bool pointerWentUp() const { return _pointerUp; }
    const glm::vec2& pointerPosition() const { return _pointerPosition; }

    // Size of the screen in pixels (the window's drawable area, or --size headless).
    const glm::vec2& screenSize() const { return _screenSize; }
    void screenSize(const glm::vec2& size) { _screenSize = size; }

    // Pointer events of this frame in order, for the interface event system.
    enum class PointerEvent { Down, Move, Up };
    struct PointerRecord {
        PointerEvent event;
        glm::vec2 position;
    };
    const std::vector<PointerRecord>& pointerEvents() const { return _events; }
    // Key events of this frame in order, for recording a run.
    struct KeyRecord {
        std::string key;
        bool down;
    };
    const std::vector<KeyRecord>& keyEvents() const { return _keyEvents; }

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    std::unordered_map<std::string, KeyState> _keys;
    glm::vec2 _pointerPosition{0};
    bool _pointerHeld = false;
    bool _pointerDown = false;
    bool _pointerUp = false;
    glm::vec2 _screenSize{540, 960};
    std::vector<PointerRecord> _events;
    std::vector<KeyRecord> _keyEvents;
};

}  // namespace Engine
