#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class Mesh;

// Plain triangle arrays (a mesh's geometry without the asset around it).
// Normals, uv and colours are each absent or one per vertex.
struct MeshData {
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
    std::vector<int> triangles;

    static MeshData Of(const Mesh& mesh);
    void CopyTo(Mesh& mesh) const;
};

// One side of a cut: the surface on that side (triangles across the plane
// split along it) and, in the same vertex arrays, the cap that closes each
// closed loop of the section (flat normals, uv in the plane, the colour the
// surface has where it was cut). `volume` is what surface and cap enclose;
// `centroid` its centre (the vertices' mean when nothing is enclosed).
struct SlicePiece {
    MeshData mesh;
    std::vector<int> capTriangles;
    double volume = 0;
    glm::vec3 centroid{0};
};

struct MeshSlice {
    bool cut = false;  // false: the plane leaves one side empty, and both pieces are empty
    SlicePiece positive;  // the side the plane's normal points to
    SlicePiece negative;
};

// Cuts a mesh in two by a plane. Positions equal to the bit are one point
// (seams, split normals), so pieces of a closed mesh come out closed; loops
// of each connected part are capped apart (overlapping parts of a model),
// holes and several loops included. Vertices within a small distance of the
// plane count as on it; triangles lying in the plane go to the side their
// face looks away from; triangles with two equal corners are dropped. Where
// the section does not close (an open mesh), that part gets no cap.
class MeshSlicer {
public:
    static MeshSlice Slice(const MeshData& mesh, const glm::vec3& point, const glm::vec3& normal);
    // Enclosed volume (positive for outward faces) and its centre.
    static double Volume(const MeshData& mesh, const std::vector<int>& triangles, glm::vec3* centroid = nullptr);
};

}  // namespace Engine
