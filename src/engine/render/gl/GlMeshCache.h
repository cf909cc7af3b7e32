#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/Gl.h"

namespace Engine {

class Mesh;

// Vertex arrays of meshes, uploaded on first use and again when a mesh
// changes. Attributes: 0 position, 1 normal, 2 uv, 7 colour (white where the
// mesh has none); each array also reads per-instance model matrices
// (attributes 3 to 6) from the shared instance buffer.
class GlMeshCache {
public:
    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Binds the mesh's vertex array; returns its index count.
    GLsizei Bind(const Mesh& mesh);
    GLuint instanceBuffer() const { return _instances; }

private:
    struct Entry {
        GLuint vao = 0, vertices = 0, indices = 0;
        uint64_t version = 0;
        GLsizei count = 0;
    };
    void Upload(const Mesh& mesh, Entry& entry);

    GLuint _instances = 0;
    std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace Engine
