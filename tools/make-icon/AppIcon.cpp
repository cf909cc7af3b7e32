#include "AppIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

namespace Spellpath {

namespace {
// Drawing space: the tile spans [0, 1] with y pointing down.
constexpr float kCorner = 0.19f;
constexpr glm::vec2 kOrb{0.62f, 0.33f};
constexpr float kOrbRadius = 0.14f;

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Signed distance to the rounded tile (negative inside).
float TileDistance(glm::vec2 p) {
    glm::vec2 q = glm::abs(p - 0.5f) - glm::vec2(0.5f - kCorner);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - kCorner;
}

// The path: a band along a curve from the bottom edge up to the orb,
// narrowing with distance.
glm::vec4 Path(glm::vec2 p) {
    if (p.y < kOrb.y + 0.08f) return glm::vec4(0);
    float t = (1.0f - p.y) / (1.0f - kOrb.y);  // 0 at the bottom, 1 at the orb
    float centre = 0.45f + 0.17f * std::sin(t * 5.2f) * (1 - t) + (kOrb.x - 0.45f) * t * t;
    float halfWidth = 0.16f * (1 - t) + 0.015f;
    float across = std::fabs(p.x - centre) / halfWidth;
    if (across > 1) return glm::vec4(0);
    glm::vec3 sand(0.93f, 0.79f, 0.56f);
    glm::vec3 edge(0.70f, 0.50f, 0.33f);
    glm::vec3 colour = glm::mix(sand, edge, Smooth(0.55f, 1.0f, across));
    // Stepping marks across the path, closer together as it recedes.
    float steps = std::fmod(std::pow(t, 0.7f) * 9.0f, 1.0f);
    colour *= 1.0f - 0.12f * Smooth(0.85f, 0.95f, steps);
    return glm::vec4(colour, 1);
}

glm::vec3 Background(glm::vec2 p) {
    glm::vec3 top(0.31f, 0.17f, 0.58f);
    glm::vec3 bottom(0.09f, 0.07f, 0.24f);
    return glm::mix(top, bottom, p.y);
}

// The fireball: a hot core, an orange body, a red rim and a soft glow.
glm::vec4 Orb(glm::vec2 p, float& glow) {
    float d = glm::length(p - kOrb) / kOrbRadius;
    glow = std::exp(-std::max(d - 1.0f, 0.0f) * 2.2f) * 0.55f;
    if (d > 1) return glm::vec4(0);
    glm::vec3 core(1.0f, 0.98f, 0.80f), body(1.0f, 0.62f, 0.12f), rim(0.86f, 0.22f, 0.08f);
    // The light comes from the upper left.
    float lit = d + 0.35f * glm::dot(p - kOrb, glm::vec2(1, 1)) / kOrbRadius * 0.5f;
    glm::vec3 colour = lit < 0.45f ? glm::mix(core, body, Smooth(0.1f, 0.45f, lit)) : glm::mix(body, rim, Smooth(0.45f, 1.0f, lit));
    return glm::vec4(colour, 1);
}

// Four-pointed sparkles around the orb.
float Sparkles(glm::vec2 p) {
    const glm::vec3 stars[] = {{0.30f, 0.22f, 0.05f}, {0.82f, 0.55f, 0.04f}, {0.25f, 0.48f, 0.03f}, {0.80f, 0.16f, 0.035f}};
    float light = 0;
    for (const glm::vec3& s : stars) {
        glm::vec2 d = glm::abs(p - glm::vec2(s));
        float arm = std::min(d.x * d.y * 900.0f, 1.0f);
        float reach = std::max(d.x, d.y) / s.z;
        if (reach < 1) light = std::max(light, (1 - arm) * (1 - reach));
    }
    return light;
}

glm::vec4 Shade(glm::vec2 p) {
    if (TileDistance(p) > 0) return glm::vec4(0);
    glm::vec3 colour = Background(p);
    glm::vec4 path = Path(p);
    colour = glm::mix(colour, glm::vec3(path), path.a);
    float glow = 0;
    glm::vec4 orb = Orb(p, glow);
    colour += glm::vec3(1.0f, 0.55f, 0.15f) * glow * (1 - orb.a);
    colour = glm::mix(colour, glm::vec3(orb), orb.a);
    colour = glm::mix(colour, glm::vec3(0.85f, 0.95f, 1.0f), Sparkles(p));
    return glm::vec4(glm::min(colour, 1.0f), 1);
}
}  // namespace

Engine::Image AppIcon::Draw(int size) {
    constexpr int kSamples = 4;  // per axis, for smooth edges
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    glm::vec2 p((x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size);
                    glm::vec4 c = Shade(p);
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            sum /= float(kSamples * kSamples);
            glm::vec3 colour = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0);
            // Rows of an Image start at the bottom.
            size_t at = (static_cast<size_t>(size - 1 - y) * size + x) * 4;
            for (int i = 0; i < 3; ++i) rgba[at + i] = static_cast<uint8_t>(std::lround(colour[i] * 255));
            rgba[at + 3] = static_cast<uint8_t>(std::lround(sum.a * 255));
        }
    return Engine::Image(size, size, std::move(rgba));
}

}  // namespace Spellpath
