#pragma once
#include <vector>

#include <glm/glm.hpp>

// The measured world, the same for raw Bullet and for our wrapper: 200
// static boxes on a 20 × 10 grid, 50 bodies (boxes and balls) above them,
// and fixed lists of rays and sphere centres to cycle through.
struct BenchLayout {
    struct Box {
        glm::vec3 position;
        glm::vec3 size;
    };
    struct Body {
        glm::vec3 position;
        float size;  // edge of a box, or diameter of a ball
        bool ball;
    };
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;  // unit length
    };

    static constexpr float RayLength = 100;
    static constexpr float OverlapRadius = 2.5f;

    std::vector<Box> statics;
    std::vector<Body> bodies;
    std::vector<Ray> rays;
    std::vector<glm::vec3> overlapCentres;

    static BenchLayout Make();
};
