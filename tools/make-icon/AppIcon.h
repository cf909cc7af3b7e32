#pragma once
#include "engine/render/Image.h"

namespace Spellpath {

// The game's icon, drawn in code: a path winding up a violet tile towards a
// fireball. Every pixel is a pure function of the size, so the committed PNG
// can be checked against the drawing.
class AppIcon {
public:
    static Engine::Image Draw(int size);
};

}  // namespace Spellpath
