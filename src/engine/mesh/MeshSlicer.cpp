#include "engine/mesh/MeshSlicer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/PolygonTriangulator.h"

namespace Engine {

MeshData MeshData::Of(const Mesh& mesh) {
    return {mesh.vertices(), mesh.normals(), mesh.uv(), mesh.colors(), mesh.triangles()};
}

void MeshData::CopyTo(Mesh& mesh) const {
    mesh.vertices(vertices);
    mesh.normals(normals);
    mesh.uv(uv);
    mesh.colors(colors);
    mesh.triangles(triangles);
}

namespace {

uint64_t PairKey(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }

// Vertices closer than `tolerance` on every axis are one point (seams,
// split normals, rounding where a lathe closes), numbered once and placed at
// the first one's position; and which connected part each belongs to.
struct Welding {
    std::vector<int> id;              // per vertex
    std::vector<glm::vec3> position;  // per welded id
    std::vector<int> parent;          // per welded id: union-find of connected parts

    Welding(const std::vector<glm::vec3>& vertices, float tolerance) : id(vertices.size(), -1) {
        // Sorted along x (the key beside the index, for the cache), each
        // vertex looks back only as far as x is within the tolerance.
        std::vector<std::pair<float, int>> order(vertices.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = {vertices[i].x, int(i)};
        std::sort(order.begin(), order.end());
        for (size_t k = 0; k < order.size(); ++k) {
            const int vertex = order[k].second;
            const glm::vec3& p = vertices[vertex];
            for (size_t j = k; j-- > 0 && p.x - order[j].first <= tolerance;) {
                const glm::vec3& q = vertices[order[j].second];
                if (std::abs(p.y - q.y) <= tolerance && std::abs(p.z - q.z) <= tolerance) {
                    id[vertex] = id[order[j].second];
                    break;
                }
            }
            if (id[vertex] < 0) {
                id[vertex] = int(position.size());
                position.push_back(p);
            }
        }
        parent.resize(position.size());
        for (size_t i = 0; i < parent.size(); ++i) parent[i] = int(i);
    }
    int Part(int w) {
        while (parent[w] != w) w = parent[w] = parent[parent[w]];
        return w;
    }
    void Join(int a, int b) { parent[Part(a)] = Part(b); }
};

// A point of the section: a welded vertex lying on the plane, or where a
// welded edge crosses it. Both pieces see the same points, bit for bit.
struct SectionPoints {
    std::unordered_map<uint64_t, int> ids;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;  // the surface's colour there, for the cap
    std::vector<int> welded;        // a welded vertex of each point, for its connected part

    int Get(uint64_t key, const glm::vec3& position, const glm::vec4& color, int weldedVertex) {
        auto [at, added] = ids.try_emplace(key, int(positions.size()));
        if (added) {
            positions.push_back(position);
            colors.push_back(color);
            welded.push_back(weldedVertex);
        }
        return at->second;
    }
};

struct Source {
    const MeshData& mesh;
    Welding& welding;
    const std::vector<float>& distance;  // per welded id, 0 on the plane
    SectionPoints& section;

    const glm::vec3& Position(int vertex) const { return welding.position[welding.id[vertex]]; }
    float Distance(int vertex) const { return distance[welding.id[vertex]]; }
};

// One side's surface as it is assembled.
class PieceBuilder {
public:
    PieceBuilder(const Source& source, SlicePiece& piece) : _s(source), _piece(piece) {
        _fromVertex.assign(source.mesh.vertices.size(), -1);
        size_t estimate = source.mesh.vertices.size() / 2 + 16;
        _piece.mesh.vertices.reserve(estimate);
        if (!source.mesh.normals.empty()) _piece.mesh.normals.reserve(estimate);
        if (!source.mesh.uv.empty()) _piece.mesh.uv.reserve(estimate);
        if (!source.mesh.colors.empty()) _piece.mesh.colors.reserve(estimate);
        _piece.mesh.triangles.reserve(source.mesh.triangles.size() / 2 + 16);
    }

    int Vertex(int i) {
        int& at = _fromVertex[i];
        if (at < 0) {
            int sectionPoint = -1;
            if (_s.Distance(i) == 0) {
                int w = _s.welding.id[i];
                sectionPoint = _s.section.Get(PairKey(w, w), _s.Position(i), Color(i), w);
            }
            at = Add(_s.Position(i), Normal(i), Uv(i), Color(i), sectionPoint);
        }
        return at;
    }

    // Where the edge between vertices i and j (on opposite sides) crosses the plane.
    int Cut(int i, int j) {
        auto [at, added] = _fromCut.try_emplace(PairKey(std::min(i, j), std::max(i, j)), 0);
        if (!added) return at->second;
        int wi = _s.welding.id[i], wj = _s.welding.id[j];
        // Computed from the lower welded end, so both sides of a seam get the same point.
        int p = wi < wj ? i : j, q = wi < wj ? j : i;
        float t = _s.Distance(p) / (_s.Distance(p) - _s.Distance(q));
        glm::vec3 position = _s.Position(p) + (_s.Position(q) - _s.Position(p)) * t;
        glm::vec4 color = Color(p) + (Color(q) - Color(p)) * t;
        int point = _s.section.Get(PairKey(std::min(wi, wj), std::max(wi, wj)), position, color, wi);
        glm::vec3 normal = Normal(p) + (Normal(q) - Normal(p)) * t;
        float length = glm::length(normal);
        if (length > 0) normal /= length;
        at->second = Add(_s.section.positions[point], normal, Uv(p) + (Uv(q) - Uv(p)) * t, color, point);
        return at->second;
    }

    void Triangle(int a, int b, int c) { _piece.mesh.triangles.insert(_piece.mesh.triangles.end(), {a, b, c}); }

    // The section's directed edges that bound this side's surface (their
    // reverse is not part of it), as pairs of section points.
    std::vector<std::pair<int, int>> OpenSectionEdges() const {
        std::unordered_map<uint64_t, int> count;
        const auto& triangles = _piece.mesh.triangles;
        for (size_t t = 0; t < triangles.size(); t += 3) {
            for (int k = 0; k < 3; ++k) {
                int a = _sectionPoint[triangles[t + k]], b = _sectionPoint[triangles[t + (k + 1) % 3]];
                if (a < 0 || b < 0 || a == b) continue;
                auto reverse = count.find(PairKey(b, a));
                if (reverse != count.end() && reverse->second > 0) --reverse->second;
                else ++count[PairKey(a, b)];
            }
        }
        std::vector<std::pair<int, int>> open;
        for (const auto& [key, n] : count)
            for (int k = 0; k < n; ++k) open.emplace_back(int(key >> 32), int(key & 0xffffffffu));
        return open;
    }

private:
    glm::vec3 Normal(int i) const {
        return size_t(i) < _s.mesh.normals.size() ? _s.mesh.normals[i] : glm::vec3(0);
    }
    glm::vec2 Uv(int i) const { return size_t(i) < _s.mesh.uv.size() ? _s.mesh.uv[i] : glm::vec2(0); }
    glm::vec4 Color(int i) const { return size_t(i) < _s.mesh.colors.size() ? _s.mesh.colors[i] : glm::vec4(1); }

    int Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv, const glm::vec4& color,
            int sectionPoint) {
        MeshData& m = _piece.mesh;
        m.vertices.push_back(position);
        if (!_s.mesh.normals.empty()) m.normals.push_back(normal);
        if (!_s.mesh.uv.empty()) m.uv.push_back(uv);
        if (!_s.mesh.colors.empty()) m.colors.push_back(color);
        _sectionPoint.push_back(sectionPoint);
        return int(m.vertices.size()) - 1;
    }

    const Source& _s;
    SlicePiece& _piece;
    std::vector<int> _fromVertex;
    std::unordered_map<uint64_t, int> _fromCut;
    std::vector<int> _sectionPoint;  // per piece vertex: its section point, or -1
};

// Chains directed edges into closed loops; chains that do not close are dropped.
std::vector<std::vector<int>> ClosedLoops(const std::vector<std::pair<int, int>>& edges, size_t pointCount) {
    std::vector<std::vector<int>> out(pointCount);
    for (const auto& [a, b] : edges) out[a].push_back(b);
    std::vector<std::vector<int>> loops;
    for (const auto& [start, unused] : edges) {
        if (out[start].empty()) continue;
        std::vector<int> loop{start};
        int at = start;
        bool closed = false;
        while (!out[at].empty()) {
            int to = out[at].back();
            out[at].pop_back();
            if (to == start) {
                closed = true;
                break;
            }
            loop.push_back(to);
            at = to;
        }
        if (closed && loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

// Axes of the plane with u × v = facing: a loop that turns counter-clockwise
// in (u, v) faces along `facing`.
void PlaneAxes(const glm::vec3& facing, glm::vec3& u, glm::vec3& v) {
    u = std::abs(facing.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    u = glm::normalize(u - facing * glm::dot(u, facing));
    v = glm::cross(facing, u);
}

// Cap triangles (as section points) closing the loops, facing along `facing`.
std::vector<int> CapSection(const std::vector<std::vector<int>>& surfaceLoops, const SectionPoints& section,
                            Welding& welding, const glm::vec3& facing) {
    glm::vec3 u, v;
    PlaneAxes(facing, u, v);
    std::vector<glm::dvec2> flat(section.positions.size());
    for (size_t i = 0; i < flat.size(); ++i)
        flat[i] = {glm::dot(section.positions[i], u), glm::dot(section.positions[i], v)};

    // The cap runs each loop the other way round from the surface it closes:
    // outer loops counter-clockwise, holes clockwise.
    std::vector<std::vector<int>> loops;
    std::vector<int> partOf;
    std::vector<double> area;
    for (const auto& loop : surfaceLoops) {
        loops.emplace_back(loop.rbegin(), loop.rend());
        partOf.push_back(welding.Part(section.welded[loop[0]]));
        area.push_back(PolygonTriangulator::DoubleArea(flat, loops.back()));
    }
    // Each hole goes to the smallest outer loop around it, of its own part if
    // one is (overlapping parts of a model), else of any (a hollow inside).
    std::vector<std::vector<std::vector<int>>> holesOf(loops.size());
    for (size_t h = 0; h < loops.size(); ++h) {
        if (area[h] >= 0) continue;
        size_t owner = loops.size();
        bool ownPart = false;
        for (size_t o = 0; o < loops.size(); ++o) {
            if (area[o] < 0) continue;
            bool same = partOf[o] == partOf[h];
            if (owner < loops.size() && (ownPart > same || (ownPart == same && area[o] >= area[owner]))) continue;
            if (!PolygonTriangulator::Contains(flat, loops[o], flat[loops[h][0]])) continue;
            owner = o;
            ownPart = same;
        }
        if (owner < loops.size()) holesOf[owner].push_back(std::move(loops[h]));
    }
    std::vector<int> triangles;
    for (size_t o = 0; o < loops.size(); ++o)
        if (area[o] >= 0) PolygonTriangulator::Triangulate(flat, loops[o], holesOf[o], triangles);
    return triangles;
}

// Adds the cap's own vertices (flat normal, planar texture coordinates) and triangles.
void AddCap(SlicePiece& piece, const std::vector<int>& cap, const SectionPoints& section, const glm::vec3& facing,
            bool reverse) {
    MeshData& m = piece.mesh;
    std::unordered_map<int, int> vertexOf;
    glm::vec3 u, v;
    PlaneAxes(facing, u, v);
    const bool normals = !m.normals.empty(), uv = !m.uv.empty(), colors = !m.colors.empty();
    auto vertex = [&](int point) {
        auto [at, added] = vertexOf.try_emplace(point, int(m.vertices.size()));
        if (added) {
            const glm::vec3& p = section.positions[point];
            m.vertices.push_back(p);
            if (normals) m.normals.push_back(facing);
            if (uv) m.uv.push_back({glm::dot(p, u), glm::dot(p, v)});
            if (colors) m.colors.push_back(section.colors[point]);
        }
        return at->second;
    };
    piece.capTriangles.reserve(cap.size());
    for (size_t t = 0; t < cap.size(); t += 3) {
        int a = vertex(cap[t]), b = vertex(cap[t + 1]), c = vertex(cap[t + 2]);
        if (reverse) std::swap(b, c);
        piece.capTriangles.insert(piece.capTriangles.end(), {a, b, c});
    }
}

void Measure(SlicePiece& piece) {
    std::vector<int> all = piece.mesh.triangles;
    all.insert(all.end(), piece.capTriangles.begin(), piece.capTriangles.end());
    piece.volume = MeshSlicer::Volume(piece.mesh, all, &piece.centroid);
}

}  // namespace

double MeshSlicer::Volume(const MeshData& mesh, const std::vector<int>& triangles, glm::vec3* centroid) {
    const auto& p = mesh.vertices;
    if (p.empty()) {
        if (centroid) *centroid = glm::vec3(0);
        return 0;
    }
    glm::dvec3 reference(0);
    for (const auto& vertex : p) reference += glm::dvec3(vertex);
    reference /= double(p.size());
    double sixfold = 0;
    glm::dvec3 moment(0);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        glm::dvec3 a = glm::dvec3(p[triangles[t]]) - reference, b = glm::dvec3(p[triangles[t + 1]]) - reference,
                   c = glm::dvec3(p[triangles[t + 2]]) - reference;
        double v = glm::dot(a, glm::cross(b, c));
        sixfold += v;
        moment += v * (a + b + c) / 4.0;
    }
    if (centroid) *centroid = glm::vec3(std::abs(sixfold) > 1e-12 ? reference + moment / sixfold : reference);
    return sixfold / 6;
}

MeshSlice MeshSlicer::Slice(const MeshData& mesh, const glm::vec3& point, const glm::vec3& normal) {
    MeshSlice result;
    const float normalLength = glm::length(normal);
    if (!(normalLength > 0) || !std::isfinite(normalLength) || mesh.vertices.empty()) return result;
    const glm::vec3 n = normal / normalLength;
    const auto& vertices = mesh.vertices;
    const auto& triangles = mesh.triangles;
    const size_t vertexCount = vertices.size();
    for (int index : triangles)
        if (index < 0 || size_t(index) >= vertexCount) return result;

    glm::vec3 low = vertices[0], high = vertices[0];
    for (const auto& p : vertices) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return result;
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec3 size = high - low;
    const float extent = std::max({size.x, size.y, size.z, 1e-3f});
    // Rounding of positions and of the plane is far below these.
    const float weld = 1e-6f * extent, onPlane = 1e-5f * extent;
    Welding welding(vertices, weld);
    std::vector<float> distance(welding.position.size());
    for (size_t w = 0; w < distance.size(); ++w) {
        float d = glm::dot(n, welding.position[w] - point);
        distance[w] = std::abs(d) <= onPlane ? 0 : d;
    }
    std::vector<signed char> side(vertexCount);
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < vertexCount; ++i) {
        float d = distance[welding.id[i]];
        side[i] = d > 0 ? 1 : d < 0 ? -1 : 0;
    }
    for (int index : triangles) {
        anyPositive |= side[index] > 0;
        anyNegative |= side[index] < 0;
    }
    if (!anyPositive || !anyNegative) return result;

    SectionPoints section;
    Source source{mesh, welding, distance, section};
    PieceBuilder positive(source, result.positive), negative(source, result.negative);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int corner[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        int w0 = welding.id[corner[0]], w1 = welding.id[corner[1]], w2 = welding.id[corner[2]];
        if (w0 == w1 || w1 == w2 || w2 == w0) continue;  // no area, no edges worth keeping
        welding.Join(w0, w1);
        welding.Join(w1, w2);
        int s[3] = {side[corner[0]], side[corner[1]], side[corner[2]]};
        int positives = (s[0] > 0) + (s[1] > 0) + (s[2] > 0), negatives = (s[0] < 0) + (s[1] < 0) + (s[2] < 0);
        PieceBuilder* whole = nullptr;
        if (negatives == 0 && positives > 0) whole = &positive;
        else if (positives == 0 && negatives > 0) whole = &negative;
        else if (positives == 0 && negatives == 0) {
            // In the plane: it closes the side it looks away from.
            const glm::vec3& a = source.Position(corner[0]);
            glm::vec3 face = glm::cross(source.Position(corner[1]) - a, source.Position(corner[2]) - a);
            whole = glm::dot(face, n) > 0 ? &negative : &positive;
        }
        if (whole) {
            whole->Triangle(whole->Vertex(corner[0]), whole->Vertex(corner[1]), whole->Vertex(corner[2]));
            continue;
        }
        // Across the plane: turn the corners (keeping their order) so that the odd one comes first.
        int first = 0;
        bool oneOnPlane = positives == 1 && negatives == 1;
        for (int k = 0; k < 3; ++k) {
            bool odd = oneOnPlane ? s[k] == 0 : (positives == 1 ? s[k] > 0 : s[k] < 0);
            if (odd) first = k;
        }
        int a = corner[first], b = corner[(first + 1) % 3], c = corner[(first + 2) % 3];
        if (oneOnPlane) {  // a on the plane, b and c on either side
            PieceBuilder& sideB = side[b] > 0 ? positive : negative;
            PieceBuilder& sideC = side[b] > 0 ? negative : positive;
            sideB.Triangle(sideB.Vertex(a), sideB.Vertex(b), sideB.Cut(b, c));
            sideC.Triangle(sideC.Vertex(a), sideC.Cut(b, c), sideC.Vertex(c));
        } else {  // a alone on its side, b and c on the other
            PieceBuilder& alone = side[a] > 0 ? positive : negative;
            PieceBuilder& pair = side[a] > 0 ? negative : positive;
            alone.Triangle(alone.Vertex(a), alone.Cut(a, b), alone.Cut(a, c));
            int pairB = pair.Cut(a, b);
            pair.Triangle(pairB, pair.Vertex(b), pair.Vertex(c));
            pair.Triangle(pairB, pair.Vertex(c), pair.Cut(a, c));
        }
    }
    if (result.positive.mesh.triangles.empty() || result.negative.mesh.triangles.empty()) return MeshSlice{};

    auto loops = ClosedLoops(positive.OpenSectionEdges(), section.positions.size());
    std::vector<int> cap = CapSection(loops, section, welding, -n);
    AddCap(result.positive, cap, section, -n, false);
    AddCap(result.negative, cap, section, n, true);
    Measure(result.positive);
    Measure(result.negative);
    result.cut = true;
    return result;
}

}  // namespace Engine
