/*
 * Asks the sampler to measure again only when the frame changed or is 0.
 */
#include "engine/effects/IMeshSurface.h"

namespace Engine {

const MeshSurfaceSampler& IMeshSurface::Measured(uint64_t frame) const {
    if (frame == 0 || frame != _measuredFrame) {
        _sampler.Measure(*this);
        _measuredFrame = frame;
    }
    return _sampler;
}

}  // namespace Engine
