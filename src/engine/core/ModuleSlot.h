#pragma once
#include <cstddef>

namespace Engine {

// The module order table: every engine module has one row, and within each
// hook of the frame (WorldSystem) the modules run in the order of these rows,
// whichever of them content asked for first. A module names its row with
//   static constexpr ModuleSlot Slot = ModuleSlot::Physics;
// Adding a module is adding its row here.
enum class ModuleSlot : std::size_t {
    Content,      // data/: scenes, templates and assets read from content/
    Preferences,  // storage/: the preference store
    Input,        // input/: the frame's keys and pointer, written by the platform before the frame
    Slicing,      // mesh/slicing/: finishes the cuts asked for earlier, so the pieces' bodies join this frame
    Physics,      // physics/: bodies follow moved transforms before any handler casts a ray; the fixed step
    Canvases,     // ui/: the enabled canvases (no hooks)
    Interface,    // ui/: routes the frame's pointer events once physics is current
    Navigation,   // navigation/: moves the agents
    Animation,    // animation/: poses after the agents have moved
    Tweens,       // effects/: after animation, so a tween has the last word on what it drives
    Deformation,  // mesh/deformation/: bends meshes once they are posed
    Particles,    // effects/: emits from where everything ended up this frame
    Audio,        // audio/: the mixer
    Graphics,     // render/: what drawing needs (no hooks)
    Count
};

}  // namespace Engine
