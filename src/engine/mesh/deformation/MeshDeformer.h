#pragma once
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

// Base of the deformers a DeformableMesh applies. Once a frame the mesh
// asks its deformers to take their settings and placement (Capture); the
// change they make then follows from what was taken, whenever the mesh is
// posed that frame.
class MeshDeformer : public Component {
public:
    // Takes this frame's settings; the version grows when they differ from the last ones taken.
    void Capture() {
        if (CaptureSettings()) ++_settingsVersion;
    }
    uint64_t settingsVersion() const { return _settingsVersion; }
    // Moves world-space vertices by the settings last taken.
    virtual void Deform(std::span<glm::vec3> worldVertices) const = 0;

protected:
    // Stores the settings to deform by; true when they changed.
    virtual bool CaptureSettings() = 0;

private:
    uint64_t _settingsVersion = 1;
};

}  // namespace Engine
