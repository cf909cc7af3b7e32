#pragma once
#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;

// Draws the mesh of the MeshFilter on the same scene object with its material.
class MeshRenderer : public Renderer {
public:
    Mesh* mesh() const;
};

}  // namespace Engine
