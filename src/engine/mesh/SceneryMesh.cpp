/*
 * Builds low-poly, vertex-coloured scenery out of lofted rings, boxes and triangles. Build looks a
 * name up in the Recipes table, hands the recipe a fresh MeshBuilder and a freshly seeded Random,
 * and returns the finished mesh, so a recipe's result does not depend on what was built before.
 * Shared keeps one built mesh per name behind a lock, and shapes lists the table's keys. The
 * recipes are made from a few helpers: Ring makes points, Spire and Lump loft rings into tapered
 * and rounded bodies, and Shade varies colours. They draw from the same Random in sequence, so an
 * added or moved draw can change what follows it.
 */
#include "engine/mesh/SceneryMesh.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "engine/core/Random.h"
#include "engine/mesh/MeshBuilder.h"

namespace Engine {

namespace {

constexpr float Tau = 6.2831853f;

// Scales red, green and blue by one factor, so the tint stays and just the brightness varies;
// alpha is kept. With the default amount the factor lies within 0.92 and 1.08, and a channel
// pushed over 1, as Snow's blue can be, is held at 1.
glm::vec4 Shade(const glm::vec4& color, Random& random, float amount = 0.08f) {
    float k = 1 + random.Range(-amount, amount);
    return {glm::min(glm::vec3(color) * k, glm::vec3(1)), color.a};
}

// A ring of `count` points round `centre` at radius `radius`, each pushed in
// or out by up to `jitter` of the radius.
std::vector<glm::vec3> Ring(const glm::vec3& centre, float radius, int count, Random& random, float jitter = 0,
                            float turn = 0) {
    // Points run from +x towards +z, a sixth of a turn apart for a count of 6. The first point is
    // not repeated at the end, so whoever uses the ring must join the last point back to the
    // first.
    std::vector<glm::vec3> ring;
    for (int i = 0; i < count; ++i) {
        float a = turn + Tau * float(i) / float(count);
        float r = radius * (1 + random.Range(-jitter, jitter));
        ring.push_back(centre + glm::vec3(std::cos(a) * r, 0, std::sin(a) * r));
    }
    return ring;
}

// A tapered, closed prism from `base` up `height`, leaning by `lean`.
void Spire(MeshBuilder& b, const glm::vec3& base, float radius, float top, float height, int sides,
           const glm::vec3& lean, const std::vector<glm::vec4>& colors, Random& random, float jitter = 0.15f) {
    // The braced list is evaluated left to right, so the base ring takes its random numbers before
    // the top ring. The 0.3 radian turn twists the top against the base. A top radius of 0 puts
    // all top points on one spot, whatever the jitter, which gives a cone.
    b.Loft({Ring(base, radius, sides, random, jitter), Ring(base + glm::vec3(0, height, 0) + lean, top, sides, random,
                                                            jitter, 0.3f)},
           colors);
}

// A rough ball: rings of a sphere whose points are pushed in and out.
void Lump(MeshBuilder& b, const glm::vec3& centre, const glm::vec3& radii, int segments, int rings,
          const glm::vec4& color, Random& random, float jitter) {
    std::vector<std::vector<glm::vec3>> loft;
    std::vector<glm::vec4> colors;
    // Rings start at 1 and stop before `rings` because the poles are closed separately; 5 rings
    // give four loops at 36, 72, 108 and 144 degrees from the bottom. At least 2 are needed, or
    // there is no front or back loop to close.
    for (int r = 1; r < rings; ++r) {
        float phi = 3.1415926f * float(r) / float(rings);
        std::vector<glm::vec3> ring;
        for (int s = 0; s < segments; ++s) {
            // Odd loops are turned by 0.4 radians, about half a step at 8 segments, so points of
            // neighbouring loops are staggered instead of lining up in columns.
            float theta = Tau * float(s) / float(segments) + (r % 2) * 0.4f;
            float k = 1 + random.Range(-jitter, jitter);
            ring.push_back(centre + radii * k *
                                        glm::vec3(std::sin(phi) * std::cos(theta), -std::cos(phi),
                                                  std::sin(phi) * std::sin(theta)));
        }
        loft.push_back(ring);
        colors.push_back(Shade(color, random));
    }
    b.Loft(loft, colors);
    // Close the poles with a point each, so the ball has no flat caps.
    glm::vec3 bottom = centre - glm::vec3(0, radii.y, 0), top = centre + glm::vec3(0, radii.y, 0);
    // Each pole gets a fan of triangles to its nearest loop, with the modulo joining the last
    // point to the first. The pole points take no jitter, so the lump's bottom and top lie exactly
    // radii.y from the centre.
    for (size_t s = 0; s < loft.front().size(); ++s) {
        size_t t = (s + 1) % loft.front().size();
        b.Triangle(bottom, loft.front()[s], loft.front()[t], Shade(color, random), centre);
        b.Triangle(top, loft.back()[s], loft.back()[t], Shade(color, random), centre);
    }
}

const glm::vec4 Bark{0.45f, 0.3f, 0.18f, 1}, Needles{0.2f, 0.45f, 0.25f, 1}, Leaves{0.35f, 0.62f, 0.25f, 1};
const glm::vec4 Grey{0.55f, 0.55f, 0.53f, 1}, Wood{0.6f, 0.43f, 0.26f, 1}, Sandstone{0.8f, 0.7f, 0.52f, 1};
const glm::vec4 Ice{0.72f, 0.86f, 0.98f, 1}, Snow{0.95f, 0.97f, 1.0f, 1};

// The three cones start at 0.7, 1.55 and 2.4 and are 1.5 high, so each overlaps the one below by
// 0.65 and the tip ends at 3.9. The trunk stops at 1.1, hidden inside the lowest cone.
void PineTree(MeshBuilder& b, Random& random) {
    Spire(b, {0, 0, 0}, 0.16f, 0.1f, 1.1f, 6, {0, 0, 0}, {Bark}, random, 0);
    float radius = 1.15f, y = 0.7f;
    for (int tier = 0; tier < 3; ++tier) {
        Spire(b, {0, y, 0}, radius, 0.0f, 1.5f, 8, {0, 0, 0}, {Shade(Needles, random, 0.15f)}, random, 0.12f);
        y += 0.85f;
        radius *= 0.74f;
    }
}

// The trunk ends at 1.6, inside the main crown, which spans 1.3 to 3.3; the smaller lump breaks
// the crown's outline to one side.
void RoundTree(MeshBuilder& b, Random& random) {
    Spire(b, {0, 0, 0}, 0.2f, 0.12f, 1.6f, 6, {0.05f, 0, 0}, {Bark}, random, 0);
    Lump(b, {0, 2.3f, 0}, {1.2f, 1.0f, 1.2f}, 8, 5, Leaves, random, 0.14f);
    Lump(b, {0.6f, 2.0f, 0.3f}, {0.6f, 0.55f, 0.6f}, 6, 4, Shade(Leaves, random, 0.15f), random, 0.12f);
}

// Branches are thin spires whose lean carries them sideways: the first runs from height 1.4 to
// (0.85, 2.4, 0.2). Their bases lie inside the leaning trunk, so no gap shows.
void DeadTree(MeshBuilder& b, Random& random) {
    const glm::vec4 dry{0.42f, 0.36f, 0.3f, 1};
    Spire(b, {0, 0, 0}, 0.22f, 0.08f, 2.8f, 6, {0.15f, 0, 0}, {dry}, random, 0.1f);
    Spire(b, {0.05f, 1.4f, 0}, 0.08f, 0.02f, 1.0f, 5, {0.8f, 0, 0.2f}, {dry}, random, 0);
    Spire(b, {0.1f, 1.9f, 0}, 0.07f, 0.02f, 0.8f, 5, {-0.6f, 0, -0.3f}, {dry}, random, 0);
}

// The lumps reach slightly below y = 0, the larger one to -0.1, so that the bush meets the ground
// without a visible underside.
void Bush(MeshBuilder& b, Random& random) {
    Lump(b, {0, 0.35f, 0}, {0.6f, 0.45f, 0.6f}, 7, 4, Leaves, random, 0.15f);
    Lump(b, {0.45f, 0.25f, 0.2f}, {0.4f, 0.3f, 0.4f}, 6, 4, Shade(Leaves, random, 0.15f), random, 0.15f);
}

void Rock(MeshBuilder& b, Random& random) { Lump(b, {0, 0.3f, 0}, {0.65f, 0.45f, 0.55f}, 7, 5, Grey, random, 0.2f); }

// Rails run to 1.1 on either side, just past the posts' outer faces at 1.06, and are thinner than
// the posts, so they pass through them.
void Fence(MeshBuilder& b, Random& random) {
    for (float x : {-1.0f, 1.0f}) b.Box({x, 0.5f, 0}, {0.12f, 1.0f, 0.12f}, Shade(Wood, random));
    for (float y : {0.4f, 0.8f}) b.Box({0, y, 0}, {2.2f, 0.1f, 0.05f}, Shade(Wood, random));
}

void Ruin(MeshBuilder& b, Random& random) {
    // A wall of blocks in courses, broken off along a slope, and a fallen block.
    const float heights[6] = {2.2f, 1.9f, 1.5f, 1.1f, 0.8f, 0.5f};
    // Blocks stack in steps of 0.4 while the course's foot is below the column's height: 2.2 gives
    // six blocks, 0.5 gives two. Blocks are 0.02 smaller than their spacing in x and y, which
    // leaves joints between them.
    for (int column = 0; column < 6; ++column)
        for (float y = 0; y < heights[column]; y += 0.4f)
            b.Box({-1.25f + column * 0.5f, y + 0.2f, random.Range(-0.03f, 0.03f)}, {0.48f, 0.38f, 0.6f},
                  Shade(Sandstone, random, 0.1f), random.Range(-3.0f, 3.0f));
    b.Box({1.2f, 0.2f, 0.9f}, {0.48f, 0.38f, 0.6f}, Shade(Sandstone, random), 35);
}

// The shaft starts on top of the 0.3 high plinth and ends at 2.6.
void Column(MeshBuilder& b, Random& random) {
    b.Box({0, 0.15f, 0}, {0.9f, 0.3f, 0.9f}, Shade(Sandstone, random));
    Spire(b, {0, 0.3f, 0}, 0.32f, 0.3f, 2.3f, 8, {0, 0, 0}, {Sandstone}, random, 0.03f);
}

// Spires get thinner as well as shorter down the list, from radius 1.1 to 0.7, and the snow lump
// buries their feet.
void IceCliff(MeshBuilder& b, Random& random) {
    const glm::vec3 spires[5] = {{0, 0, 0}, {1.4f, 0, 0.5f}, {-1.3f, 0, 0.3f}, {0.6f, 0, -1.1f}, {-0.5f, 0, 1.2f}};
    const float heights[5] = {7, 5, 4.5f, 3.5f, 3};
    for (int i = 0; i < 5; ++i)
        Spire(b, spires[i], 1.1f - i * 0.1f, 0.1f, heights[i], 6,
              {random.Range(-0.4f, 0.4f), 0, random.Range(-0.4f, 0.4f)}, {Shade(Ice, random, 0.1f)}, random, 0.2f);
    Lump(b, {0, 0.1f, 0}, {2.4f, 0.6f, 2.0f}, 8, 4, Snow, random, 0.1f);
}

// The one table of shapes: an entry added here is at once known to Build, Shared and shapes. It is
// filled on the first call, which C++ makes thread-safe for a local static.
const std::map<std::string, std::function<void(MeshBuilder&, Random&)>>& Recipes() {
    static const std::map<std::string, std::function<void(MeshBuilder&, Random&)>> recipes{
        {"PineTree", PineTree}, {"RoundTree", RoundTree}, {"DeadTree", DeadTree}, {"Bush", Bush},
        {"Rock", Rock},         {"Fence", Fence},         {"Ruin", Ruin},         {"Column", Column},
        {"IceCliff", IceCliff}};
    return recipes;
}

}  // namespace

std::unique_ptr<Mesh> SceneryMesh::Build(const std::string& shape) {
    auto recipe = Recipes().find(shape);
    if (recipe == Recipes().end()) return nullptr;
    MeshBuilder builder;
    Random random(7);  // the same shape every time
    recipe->second(builder, random);
    auto mesh = builder.Build();
    mesh->name(shape);
    return mesh;
}

// The lock is held while building, so two threads asking for the same new shape cannot both build
// it. The map owns the mesh for the rest of the process, and later insertions do not move it, so
// callers may keep the pointer but must not delete it.
Mesh* SceneryMesh::Shared(const std::string& shape) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<Mesh>> meshes;
    std::lock_guard lock(guard);
    auto found = meshes.find(shape);
    if (found != meshes.end()) return found->second.get();
    auto mesh = Build(shape);
    // Unknown names are not stored, so they leave no empty entries behind.
    if (!mesh) return nullptr;
    return meshes.emplace(shape, std::move(mesh)).first->second.get();
}

// Names come in the map's alphabetical order, from "Bush" to "Ruin", not in the order the recipes
// are written.
const std::vector<std::string>& SceneryMesh::shapes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, recipe] : Recipes()) all.push_back(name);
        return all;
    }();
    return names;
}

}  // namespace Engine
