#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/Mesh.h"

namespace Engine {

// Low-poly, vertex-coloured scenery made in code, standing on y = 0 at the
// origin, in metres: "PineTree" (about 4 high), "RoundTree" (3.5), "DeadTree"
// (3), "Bush" (0.8), "Rock" (1.2 across), "Fence" (one 2 m span along x),
// "Ruin" (a broken wall 3 m along x), "Column" (a broken column 2.6 high),
// "IceCliff" (a cluster of ice spires about 7 high). Colours are for a white
// material; a material's tint shifts them per theme.
class SceneryMesh {
public:
    static std::unique_ptr<Mesh> Build(const std::string& shape);
    // One process-wide mesh per shape; null for a name that is none of them.
    static Mesh* Shared(const std::string& shape);
    static const std::vector<std::string>& shapes();
};

}  // namespace Engine
