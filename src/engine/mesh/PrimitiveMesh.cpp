/*
 * Generates the vertices, normals, uv and triangle indices of simple solids and flat sheets, and
 * keeps one shared copy of each. A shape function fills a Builder and ends with Finish, which
 * moves the arrays into a new Mesh owned by the caller. Round shapes first describe a
 * bottom-to-top profile that Lathe sweeps about the y axis; the cylinder adds discs to close its
 * ends. Shared builds a shape with its default arguments on first request and lends out the same
 * mesh afterwards, while Parse turns a name into the type Shared takes.
 */
#include "engine/mesh/PrimitiveMesh.h"

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

namespace {

// Vertices, normals and uv are parallel arrays: Add grows all three together, so one index is
// valid in each of them.
struct Builder {
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;

    // The returned index is what Triangle and Quad expect, so corners have to be added before the
    // faces that use them.
    int Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }
    // A quad whose corners a, b, c, d run so that cross(b - a, d - a) is its normal.
    void Quad(int a, int b, int c, int d) {
        // Both halves share the diagonal a-c and keep the quad's winding, so they face the same
        // way.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the arrays out, so a Builder is good for one mesh only.
    std::unique_ptr<Mesh> Finish(const std::string& name) {
        auto mesh = std::make_unique<Mesh>();
        mesh->name(name);
        mesh->vertices(std::move(vertices));
        mesh->normals(std::move(normals));
        mesh->uv(std::move(uv));
        mesh->triangles(std::move(triangles));
        return mesh;
    }
};

// A point of a profile turned about the y axis: distance from the axis,
// height, and the profile's outward normal (radial part, vertical part).
struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;
};

// Turns a profile (bottom to top) about the y axis.
void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    // Indices are offset by what the builder already holds, so a lathe can follow other geometry.
    int first = static_cast<int>(b.vertices.size());
    for (size_t i = 0; i < profile.size(); ++i) {
        const auto& p = profile[i];
        // Runs to segments inclusive: the last column returns to the starting angle but carries u
        // = 1 instead of 0, so the texture does not run backwards across the seam.
        for (int j = 0; j <= segments; ++j) {
            float angle = 2 * Math::Pi * j / segments;
            glm::vec3 radial(std::cos(angle), 0, std::sin(angle));
            glm::vec3 normal = glm::normalize(radial * p.normal.x + glm::vec3(0, p.normal.y, 0));
            // v follows the row number, not the height, and the division needs a profile of at
            // least two points.
            b.Add(radial * p.radius + glm::vec3(0, p.y, 0), normal, {float(j) / segments, float(i) / (profile.size() - 1)});
        }
    }
    int row = segments + 1;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            // With 4 segments a row holds 5 vertices, so i = 1, j = 2 gives first + 7, and the
            // vertex above it is first + 12. Going up before going round makes the faces point
            // outwards, which is why the profile must run bottom to top.
            int a = first + int(i) * row + j;
            b.Triangle(a, a + row, a + 1);
            b.Triangle(a + 1, a + row, a + row + 1);
        }
    }
}

// A disc at height y facing up (+1) or down (-1).
void Cap(Builder& b, float radius, float y, float facing, int segments) {
    // The rim gets its own vertices with this flat normal, which keeps the edge to a lathed side
    // sharp. It is not normalized, so facing has to be exactly +1 or -1.
    glm::vec3 normal(0, facing, 0);
    int centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    int first = static_cast<int>(b.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        float angle = 2 * Math::Pi * j / segments;
        float c = std::cos(angle), s = std::sin(angle);
        b.Add({radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < segments; ++j) {
        // Increasing angle runs from +x towards +z, which seen from above is clockwise, so the
        // upward disc takes its rim vertices in reverse.
        if (facing > 0) b.Triangle(centre, first + j + 1, first + j);
        else b.Triangle(centre, first + j, first + j + 1);
    }
}

// A quarter circle of a sphere, pole to equator (or back); pole is +1 on top, -1 below.
void Hemisphere(std::vector<ProfilePoint>& profile, float radius, float centreY, float pole, int rings, bool fromPole) {
    for (int i = 0; i <= rings; ++i) {
        // Walking backwards lets an upper half start at the equator and still climb, as Lathe
        // needs.
        float t = fromPole ? float(i) / rings : 1 - float(i) / rings;
        float angle = (Math::Pi / 2) * t;  // 0 at the pole, pi/2 at the equator
        float r = std::sin(angle), y = std::cos(angle) * pole;
        profile.push_back({radius * r, centreY + radius * y, {r, y}});
    }
}

}  // namespace

std::unique_ptr<Mesh> PrimitiveMesh::Box(const glm::vec3& size) {
    Builder b;
    glm::vec3 half = size * 0.5f;
    // Each face: normal, then two tangents whose cross product is the normal.
    const std::array<std::array<glm::vec3, 3>, 6> faces{{
        {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)},
        {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)},
    }};
    for (const auto& face : faces) {
        // Named references, not a structured binding: clang 14 cannot capture those.
        const glm::vec3 &n = face[0], &u = face[1], &v = face[2];
        // The product is per component, so a corner of the unit cube is stretched to the box: size
        // (2, 4, 6) puts the first corner of the +x face at (1, -2, -3). Faces share no vertices,
        // since each needs its own normal and uv.
        auto corner = [&](float su, float sv) { return (n + u * su + v * sv) * half; };
        int a = b.Add(corner(-1, -1), n, {0, 0});
        int c1 = b.Add(corner(1, -1), n, {1, 0});
        int c2 = b.Add(corner(1, 1), n, {1, 1});
        int d = b.Add(corner(-1, 1), n, {0, 1});
        b.Quad(a, c1, c2, d);
    }
    return b.Finish("Box");
}

std::unique_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float angle = Math::Pi * (1 - float(i) / rings);  // from the south pole up
        float r = std::sin(angle), y = std::cos(angle);
        // On a sphere about the origin the normal is the position divided by the radius, so {r, y}
        // serves for both.
        profile.push_back({radius * r, radius * y, {r, y}});
    }
    Builder b;
    Lathe(b, profile, segments);
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height, int segments, int capRings) {
    // Half the length of the straight part. A height below twice the radius clamps it to 0,
    // leaving a sphere that is taller than asked.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    Hemisphere(profile, radius, -half, -1, capRings, true);
    // No wall is built explicitly: Lathe joins the lower equator row to the upper one. Radius 0.5
    // and height 2 give rows from -1 to -0.5, then from 0.5 to 1.
    Hemisphere(profile, radius, half, 1, capRings, false);
    Builder b;
    Lathe(b, profile, segments);
    return b.Finish("Capsule");
}

std::unique_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments) {
    float half = height * 0.5f;
    Builder b;
    // Both normals are purely radial, so the side is shaded without any tilt towards the ends.
    Lathe(b, {{radius, -half, {1, 0}}, {radius, half, {1, 0}}}, segments);
    Cap(b, radius, half, 1, segments);
    Cap(b, radius, -half, -1, segments);
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> PrimitiveMesh::Plane(const glm::vec2& size, int subdivisions) {
    Builder b;
    // At least one cell, which also keeps the divisions by n valid.
    int n = std::max(subdivisions, 1);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            float u = float(i) / n, v = float(j) / n;
            b.Add({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            int a = i * (n + 1) + j;
            // The step along z comes before the step along x, so the normal is +y. For n = 2, i =
            // 1, j = 0 the corners are 3, 4, 7, 6.
            b.Quad(a, a + 1, a + n + 2, a + n + 1);
        }
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> PrimitiveMesh::Quad(const glm::vec2& size) {
    Builder b;
    glm::vec2 half = size * 0.5f;
    // The sheet faces -z, so the corners go up first and then across; it has no back faces.
    glm::vec3 n(0, 0, -1);
    int a = b.Add({-half.x, -half.y, 0}, n, {0, 0});
    int c1 = b.Add({-half.x, half.y, 0}, n, {0, 1});
    int c2 = b.Add({half.x, half.y, 0}, n, {1, 1});
    int d = b.Add({half.x, -half.y, 0}, n, {1, 0});
    b.Quad(a, c1, c2, d);
    return b.Finish("Quad");
}

// The cache keeps ownership: callers must not delete the mesh, and a change made to it shows up
// for everyone using that shape.
Mesh* PrimitiveMesh::Shared(PrimitiveType type) {
    static std::array<std::unique_ptr<Mesh>, 7> meshes;
    // The enum value is the slot index, so a new type needs a larger array as well as a case
    // below.
    auto& slot = meshes[static_cast<size_t>(type)];
    if (!slot) {
        switch (type) {
            case PrimitiveType::None: return nullptr;
            case PrimitiveType::Box: slot = Box(); break;
            case PrimitiveType::Sphere: slot = Sphere(); break;
            case PrimitiveType::Capsule: slot = Capsule(); break;
            case PrimitiveType::Cylinder: slot = Cylinder(); break;
            case PrimitiveType::Plane: slot = Plane(); break;
            case PrimitiveType::Quad: slot = Quad(); break;
        }
    }
    return slot.get();
}

PrimitiveType PrimitiveMesh::Parse(const std::string& name) {
    // The order must match the enum's values, because the position found is cast straight to the
    // type. Matching is exact: "Box" gives index 1, while "box" falls through to None, for which
    // Shared returns null.
    static const std::array<const char*, 7> names{"None", "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<PrimitiveType>(i);
    return PrimitiveType::None;
}

}  // namespace Engine
