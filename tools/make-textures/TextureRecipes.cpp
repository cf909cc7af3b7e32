#include "TextureRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

float Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

// Smooth value noise on a lattice of `cells` per unit that repeats every unit.
float Noise(glm::vec2 p, int cells, int seed) {
    glm::vec2 q = p * float(cells);
    glm::ivec2 i(glm::floor(q));
    glm::vec2 f = q - glm::vec2(i);
    f = f * f * (3.0f - 2.0f * f);
    auto at = [&](int dx, int dy) {
        return Hash(((i.x + dx) % cells + cells) % cells, ((i.y + dy) % cells + cells) % cells, seed);
    };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), f.x), glm::mix(at(0, 1), at(1, 1), f.x), f.y);
}

// Octaves of noise, 0..1.
float Fractal(glm::vec2 p, int cells, int seed, int octaves = 4) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o, cells *= 2, amplitude *= 0.5f) {
        sum += Noise(p, cells, seed + o) * amplitude;
        weight += amplitude;
    }
    return sum / weight;
}

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

glm::vec4 White(float alpha) { return {1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)}; }

// Particles: white shapes in alpha, tinted by each particle's colour.
glm::vec4 Soft(glm::vec2 uv) {
    float r = glm::length(uv - 0.5f) * 2;
    return White(std::exp(-r * r * 4.5f) * Smooth(1.0f, 0.85f, r));
}

glm::vec4 Spark(glm::vec2 uv) {
    glm::vec2 d = glm::abs(uv - 0.5f) * 2.0f;
    float r = glm::length(d);
    float core = std::exp(-r * r * 30);
    float rays = std::exp(-d.y * 40) * (1 - d.x) + std::exp(-d.x * 40) * (1 - d.y);
    float glow = std::exp(-r * r * 6) * 0.35f;
    return White((core + rays * 0.8f + glow) * Smooth(1.0f, 0.9f, r));
}

glm::vec4 Smoke(glm::vec2 uv) {
    glm::vec2 c = uv - 0.5f;
    float r = glm::length(c) * 2;
    float billow = Fractal(uv, 4, 11, 4);
    float shape = Smooth(1.0f, 0.35f, r + (billow - 0.5f) * 0.6f);
    float shade = 0.75f + 0.25f * Fractal(uv + 0.3f, 4, 17, 3);
    return {shade, shade, shade, shape * (0.55f + 0.45f * billow)};
}

// A tongue of flame: round at the bottom, tapering upward, with a hot core.
glm::vec4 Flame(glm::vec2 uv) {
    float y = uv.y;
    float width = 0.42f * std::sqrt(std::max(0.0f, 1 - y)) * Smooth(0.0f, 0.25f, y + 0.08f);
    float wobble = (Fractal({uv.x * 0.5f, uv.y}, 4, 23, 3) - 0.5f) * 0.18f;
    float dx = std::fabs(uv.x - 0.5f + wobble * y);
    float body = Smooth(width, width * 0.35f, dx) * Smooth(0.98f, 0.6f, y);
    float core = Smooth(width * 0.6f, 0.0f, dx) * Smooth(0.65f, 0.15f, y);
    float heat = std::clamp(0.55f + core * 0.45f, 0.0f, 1.0f);
    return {1, heat, heat * heat, body};
}

// A bat seen from the front in two frames side by side (wings up, wings
// down), each frame squeezed into half the width: a square particle quad
// showing one frame gives it its proper shape.
glm::vec4 Bats(glm::vec2 uv) {
    const bool wingsDown = uv.x >= 0.5f;
    const glm::vec2 p((uv.x - (wingsDown ? 0.5f : 0.0f)) * 2 - 0.5f, uv.y - 0.5f);
    const float x = std::fabs(p.x);
    // Body and head with two ears.
    float body = Smooth(0.09f, 0.07f, glm::length(glm::vec2(p.x * 1.4f, p.y + 0.02f)));
    float head = Smooth(0.075f, 0.06f, glm::length(p - glm::vec2(0, 0.11f)));
    float ear = (x > 0.02f && x < 0.07f && p.y > 0.12f && p.y < 0.24f - x * 0.8f) ? 1.0f : 0.0f;
    // A wing from the shoulder out to x = 0.48: its top edge rises (or falls)
    // with the beat, its lower edge is scalloped between the finger tips.
    float reach = Smooth(0.5f, 0.44f, x) * Smooth(0.02f, 0.06f, x);
    float lift = wingsDown ? -0.28f * x : 0.42f * x - 0.3f * x * x;
    float top = 0.06f + lift;
    float scallop = 0.06f * std::fabs(std::sin(x * 3.1415927f / 0.16f));
    float bottom = top - 0.22f + 0.12f * x + scallop;
    float wing = reach * Smooth(top + 0.01f, top - 0.01f, p.y) * Smooth(bottom - 0.01f, bottom + 0.01f, p.y);
    float shape = std::max(std::max(body, head), std::max(ear, wing));
    float eye = Smooth(0.018f, 0.01f, glm::length(glm::vec2(x - 0.03f, p.y - 0.12f)));
    return {0.2f + eye * 0.8f, 0.1f + eye * 0.3f, 0.25f, shape};
}

// A thin bright ring: shock waves seen from above.
glm::vec4 Ring(glm::vec2 uv) {
    float r = glm::length(uv - 0.5f) * 2;
    float band = std::exp(-std::pow((r - 0.82f) / 0.09f, 2.0f));
    return White(band * Smooth(1.0f, 0.95f, r));
}

// A sharp four-pointed shard (ice splinters).
glm::vec4 Shard(glm::vec2 uv) {
    glm::vec2 d = glm::abs(uv - 0.5f) * 2.0f;
    float diamond = d.x * 2.2f + d.y;  // long along y
    return White(Smooth(1.0f, 0.8f, diamond) * (0.7f + 0.3f * Smooth(0.5f, 0.0f, diamond)));
}

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Floors: near-white in the middle so that the material's tint sets the hue.
glm::vec4 Grass(glm::vec2 uv) {
    float patches = Fractal(uv, 4, 3, 3);
    float blades = Noise(glm::vec2(uv.x, uv.y * 0.25f), 64, 5);
    glm::vec3 c = Mix({0.78f, 0.86f, 0.7f}, {1.08f, 1.1f, 0.9f}, patches);
    return {c * (0.88f + 0.24f * blades), 1};
}

glm::vec4 Sand(glm::vec2 uv) {
    float ripple = 0.5f + 0.5f * std::sin((uv.y + Fractal(uv, 2, 7, 2) * 0.3f) * 6.2831853f * 6);
    float grain = Hash(int(uv.x * 256), int(uv.y * 256), 9);
    glm::vec3 c = Mix({0.9f, 0.86f, 0.8f}, {1.06f, 1.04f, 1.0f}, ripple * 0.6f + Fractal(uv, 4, 8, 3) * 0.4f);
    return {c * (0.94f + 0.1f * grain), 1};
}

// Slabs in a grid of 2 x 2 per tile, separated by darker joints.
glm::vec4 Stone(glm::vec2 uv) {
    glm::vec2 cell = glm::fract(uv * 2.0f);
    glm::ivec2 index(glm::floor(uv * 2.0f));
    float joint = Smooth(0.0f, 0.04f, std::min({cell.x, cell.y, 1 - cell.x, 1 - cell.y}));
    float tone = 0.86f + 0.14f * Hash(index.x, index.y, 13);
    float wear = Fractal(uv, 8, 14, 3);
    return {glm::vec3(tone * (0.85f + 0.25f * wear)) * (0.55f + 0.45f * joint), 1};
}

// Bricks in running bond: four courses per tile, every other one shifted by half.
glm::vec4 Brick(glm::vec2 uv) {
    float row = std::floor(uv.y * 4);
    glm::vec2 p(uv.x * 2 + (int(row) % 2) * 0.5f, uv.y * 4);
    glm::vec2 cell = glm::fract(p);
    float mortar = Smooth(0.0f, 0.06f, std::min({cell.x * 0.5f, cell.y, 1 - cell.y, (1 - cell.x) * 0.5f}));
    float tone = 0.85f + 0.2f * Hash(int(std::floor(p.x)) % 2, int(row), 21);
    glm::vec3 brick = glm::vec3(tone) * (0.9f + 0.2f * Fractal(uv, 8, 22, 3));
    return {Mix({1.25f, 1.22f, 1.15f}, brick, mortar), 1};
}

// Packed snow with faint blue hollows and glints.
glm::vec4 Snow(glm::vec2 uv) {
    float drift = Fractal(uv, 4, 31, 4);
    float glint = Hash(int(uv.x * 128), int(uv.y * 128), 33) > 0.985f ? 0.15f : 0.0f;
    glm::vec3 c = Mix({0.82f, 0.88f, 1.0f}, {1.04f, 1.04f, 1.04f}, drift);
    return {c + glint, 1};
}

// Interface panels and buttons: a white rounded square drawn nine-sliced
// (its sprite's borders are 30 pixels), lighter along the top edge and darker
// along the bottom, tinted by each widget's colour.
glm::vec4 Rounded(glm::vec2 uv) {
    constexpr float kSize = 64, kRadius = 26;
    const glm::vec2 p = glm::abs(uv * kSize - kSize * 0.5f) - (kSize * 0.5f - 1 - kRadius);
    const float distance = glm::length(glm::max(p, 0.0f)) + std::min(std::max(p.x, p.y), 0.0f) - kRadius;
    const float shade = 0.9f + 0.1f * Smooth(0.15f, 0.85f, uv.y);
    return {glm::vec3(shade), std::clamp(0.5f - distance, 0.0f, 1.0f)};
}

}  // namespace

std::vector<TextureRecipe> TextureRecipes() {
    return {
        {"sprites/particles/soft.png", 64, Soft},
        {"sprites/particles/spark.png", 64, Spark},
        {"sprites/particles/smoke.png", 64, Smoke},
        {"sprites/particles/flame.png", 64, Flame},
        {"sprites/particles/bats.png", 128, Bats},
        {"sprites/particles/ring.png", 64, Ring},
        {"sprites/particles/shard.png", 64, Shard},
        {"sprites/ui/rounded.png", 64, Rounded},
        {"textures/floors/grass.png", 128, Grass},
        {"textures/floors/sand.png", 128, Sand},
        {"textures/floors/stone.png", 128, Stone},
        {"textures/floors/brick.png", 128, Brick},
        {"textures/floors/snow.png", 128, Snow},
    };
}
