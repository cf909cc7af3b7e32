#pragma once
#include "engine/render/Renderer.h"

namespace Engine {

// How the particle effect on the same scene object looks: its particles are
// drawn as camera-facing quads with this material's texture, tinted by the
// material's colour and each particle's colour, blended by the material's
// blend mode (alpha-blended particles are sorted far to near). An effect
// without one draws plain quads in its particles' colours.
class ParticleRenderer : public Renderer {};

}  // namespace Engine
