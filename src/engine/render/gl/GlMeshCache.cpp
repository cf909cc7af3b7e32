/*
 * Keeps GPU copies of meshes, keyed by the mesh's address. Bind makes the GL objects on first
 * sight of a mesh, compares version numbers to decide whether Upload must run, and leaves the
 * vertex array bound for the draw. The arrays read their per-instance matrices from one shared
 * buffer, which the caller fills before drawing.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <vector>

#include <glm/glm.hpp>

#include "engine/mesh/Mesh.h"

namespace Engine {

namespace {
// Interleaved layout of the vertex buffer: twelve floats, 48 bytes, with offsets 0, 12, 24 and 32.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};
}  // namespace

GlMeshCache::GlMeshCache() { glGenBuffers(1, &_instances); }

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, e] : _entries) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vertices);
        glDeleteBuffers(1, &e.indices);
    }
    glDeleteBuffers(1, &_instances);
}

GLsizei GlMeshCache::Bind(const Mesh& mesh) {
    Entry& entry = _entries[&mesh];
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertices);
        glGenBuffers(1, &entry.indices);
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
        // An attribute pointer keeps the buffer that is bound when it is set, so the shared one is
        // bound before these four. A mat4 fills four slots, its columns at 0, 16, 32 and 48 bytes,
        // and divisor 1 advances them once per instance.
        glBindBuffer(GL_ARRAY_BUFFER, _instances);
        for (int column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  (void*)(sizeof(glm::vec4) * column));
            glVertexAttribDivisor(3 + column, 1);
        }
        // The vertex array remembers its index buffer, so Upload needs the array bound and does
        // not bind the index buffer itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    }
    glBindVertexArray(entry.vao);
    if (entry.version != mesh.version()) Upload(mesh, entry);
    return entry.count;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<Vertex> vertices(positions.size());
    // Attribute lists shorter than the positions are filled up: normal up, uv zero, colour white.
    for (size_t i = 0; i < positions.size(); ++i)
        vertices[i] = {positions[i], i < normals.size() ? normals[i] : glm::vec3(0, 1, 0),
                       i < uv.size() ? uv[i] : glm::vec2(0), i < colors.size() ? colors[i] : glm::vec4(1)};
    std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_DYNAMIC_DRAW);
    entry.count = GLsizei(indices.size());
    entry.version = mesh.version();
}

}  // namespace Engine
