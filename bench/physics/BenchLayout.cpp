/*
 * Fills the bench world from one generator with a fixed seed, so each call to Make in a build
 * gives the same layout. The values are drawn in sequence: adding or moving one draw changes what
 * comes after it.
 */
#include "BenchLayout.h"

#include <random>

BenchLayout BenchLayout::Make() {
    BenchLayout layout;
    std::mt19937 random(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    for (int z = 0; z < 10; ++z)
        for (int x = 0; x < 20; ++x) {
            const float height = uniform(0.5f, 3);
            // Centred at half its height, a box stands on y = 0.
            layout.statics.push_back({{x * 4.0f - 40, height / 2, z * 4.0f - 20}, {2.5f, height, 2.5f}});
        }
    for (int i = 0; i < 50; ++i)
        layout.bodies.push_back({{uniform(-38, 38), uniform(4, 9), uniform(-18, 18)}, uniform(0.5f, 1), i % 2 == 1});
    // 256 entries, so that the benches can wrap their index with & 255.
    for (int i = 0; i < 256; ++i) {
        const glm::vec3 origin{uniform(-40, 40), 15, uniform(-20, 20)};
        const glm::vec3 target{uniform(-40, 40), 0, uniform(-20, 20)};
        layout.rays.push_back({origin, glm::normalize(target - origin)});
        layout.overlapCentres.push_back({uniform(-40, 40), uniform(0, 4), uniform(-20, 20)});
    }
    return layout;
}
