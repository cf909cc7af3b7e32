/*
 * Rebuilds a floor grid from scratch: it clears the holder, then places tiles row by row along z
 * and column by column along x. Each tile starts with all its border pieces, and the ones facing a
 * neighbour are switched off. MakeTile settles the near and far edges by row, while Generate
 * settles left and right by column. The spacing comes from the mesh of each row's first tile.
 */
#include "game/stages/PlatformsCreator.h"

#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"

namespace {
constexpr int BorderPieces = 4;
constexpr float TileSpacing = 3;  // tiles stand this many mesh depths apart

[[noreturn]] void Fail(const char* reason) { throw std::runtime_error(std::string("PlatformsCreator.Generate(") + reason + ")"); }

void Deactivate(Engine::SceneObject& tile, int child) { tile.child(child)->SetActive(false); }

// Inner rows lose both edges along x; the first row its far one, the last its near one.
void ApplyRowRule(Engine::SceneObject& tile, int row, int rows) {
    // A single row is both first and last, so it keeps its near and far edges.
    if (rows <= 1) return;
    if (row != rows) Deactivate(tile, 3);
    if (row != 1) Deactivate(tile, 2);
}
}  // namespace

Engine::SceneObject* PlatformsCreator::holder() const { return sceneObject().child(0); }

void PlatformsCreator::Generate() {
    Engine::SceneObject* grid = holder();
    if (!grid) Fail("no first child to hold the grid");
    while (grid->childCount() > 0) world().DestroyImmediate(grid->child(grid->childCount() - 1));

    const int rows = _platformSize.y;
    const int columns = _platformSize.x;
    // The old tiles are already gone here, so a size without rows leaves the holder empty.
    if (rows < 1) return;
    if (!_platformTemplate) Fail("no tile template");
    // Checked before a tile is made, because the border pieces are later reached by index 0 to 3.
    if (_platformTemplate->childCount() < BorderPieces) Fail("the tile needs four border children");

    // The grid starts at this object's world position, not at the holder's.
    const glm::vec3 origin = transform().position();
    glm::vec3 at = origin;
    for (int row = 1; row <= rows; ++row) {
        Engine::SceneObject* first = MakeTile(*grid, at, row);
        auto* filter = first->GetComponent<Engine::MeshFilter>();
        Engine::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        if (!mesh) Fail("the tile has no mesh");
        // A mesh 2 deep gives a step of 6, so three columns from x = 10 stand at 10, 16 and 22.
        const float step = TileSpacing * mesh->bounds().size().z;

        // The first tile keeps its left edge, and its right one only if it is the whole row. With
        // three columns the middle tile loses both and the last keeps the right.
        if (columns != 1) Deactivate(*first, 0);
        for (int column = 1; column <= columns - 1; ++column) {
            at.x += step;  // the mesh's depth serves for x as well
            Engine::SceneObject* tile = MakeTile(*grid, at, row);
            if (column != columns - 1) Deactivate(*tile, 0);
            Deactivate(*tile, 1);
        }
        at.z += step;
        at.x = origin.x;
    }
}

Engine::SceneObject* PlatformsCreator::MakeTile(Engine::SceneObject& grid, const glm::vec3& position, int row) {
    Engine::SceneObject* tile = world().Instantiate(*_platformTemplate, position, glm::quat(1, 0, 0, 0), &grid.transform());
    // Keep the template's own size in the world whatever the holder's scale.
    const glm::vec3 holderScale = grid.transform().lossyScale();
    const glm::vec3 scale = tile->transform().localScale();
    // Parent scale multiplies local scale, so dividing cancels it: a holder scale of 2 turns 1
    // into 0.5, which is 1 in the world. An axis of scale 0 is left alone to avoid dividing by
    // zero.
    tile->transform().localScale({holderScale.x != 0 ? scale.x / holderScale.x : scale.x,
                                  holderScale.y != 0 ? scale.y / holderScale.y : scale.y,
                                  holderScale.z != 0 ? scale.z / holderScale.z : scale.z});
    // Lets the template itself be kept inactive.
    tile->SetActive(true);
    ApplyRowRule(*tile, row, _platformSize.y);
    return tile;
}
