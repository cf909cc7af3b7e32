#pragma once

namespace Engine {

// Opens the structure and life-cycle operations of scene objects and
// components to the runtime's own rooms: game code changes them only through
// the public operations (SetActive, enabled, Destroy, SetParent), which keep
// the life-cycle calls in order.
class CoreKey {
    friend class World;
    friend class Component;
    friend class PhaseDispatch;
    friend class Destruction;
    friend class SceneObject;
    friend class Transform;
    CoreKey() = default;
};

}  // namespace Engine
