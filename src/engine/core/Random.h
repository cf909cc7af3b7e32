#pragma once
#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace Engine {

// The one seedable random source of a world.
class Random {
public:
    explicit Random(uint32_t seed = 0) : _engine(seed) {}
    void Seed(uint32_t seed) { _engine.seed(seed); }

    // Float in [a, b], both ends included.
    float Range(float a, float b);
    // Integer in [0, n); 0 when n <= 0.
    int Range(int n);
    // Integer in [a, b).
    int Range(int a, int b);
    float Value() { return Range(0.0f, 1.0f); }
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();

    // Smooth 2D gradient noise with values about [0, 1], independent of the seed.
    static float PerlinNoise(float x, float y);

private:
    std::mt19937 _engine;
};

}  // namespace Engine
