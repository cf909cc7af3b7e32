/*
 * Looks the filter up anew on each call; without a MeshFilter the result is null.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/mesh/MeshFilter.h"

namespace Engine {

Mesh* MeshRenderer::mesh() const {
    MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

}  // namespace Engine
