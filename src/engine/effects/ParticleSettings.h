#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Curve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/effects/ColorGradient.h"
#include "engine/effects/ParticleShape.h"

namespace Engine {

// A value drawn uniformly from [min, max] for each new particle.
struct ParticleRange {
    float min = 0;
    float max = 0;
    void Fields(FieldVisitor& v) {
        v("min", min);
        v("max", max);
    }
};

// `count` particles at once when the emission cycle reaches `time` seconds.
struct ParticleBurst {
    float time = 0;
    int count = 0;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("count", count);
    }
};

// Local (0): particles move with the effect's transform. World (1): once
// emitted they stay where they are in the world while the effect moves on.
enum class ParticleSimulationSpace { Local, World };

// The authored description of one particle effect.
struct ParticleSettings {
    float duration = 5;  // length of one emission cycle, seconds
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the effect becomes enabled
    float startDelay = 0;     // seconds from Play to the first cycle: parts of one effect in sequence
    ParticleRange startLifetime{5, 5};
    ParticleRange startSpeed{5, 5};
    ParticleRange startSize{1, 1};
    glm::vec4 startColor{1};
    ParticleRange startRotation{0, 0};  // degrees about the view axis
    ParticleRange rotationSpeed{0, 0};  // degrees per second
    float gravityModifier = 0;  // scales the project's gravity
    float drag = 0;             // fraction of its velocity a particle loses per second
    // A drift added to every particle's own motion, in the effect's local axes.
    glm::vec3 velocityOverLifetime{0};
    // Degrees per second about the effect's local y axis through its origin (swirls, swarms).
    float orbitalSpeed = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    Curve sizeOverLifetime;           // multiplies the start size over normalised age; none keeps it
    Curve speedOverLifetime;          // multiplies the velocity's effect over normalised age; none keeps it
    ColorGradient colorOverLifetime;  // multiplies the start colour over normalised age

    void Fields(FieldVisitor& v) {
        v("duration", duration);
        v("looping", looping);
        v("playOnAwake", playOnAwake);
        v("startDelay", startDelay);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("startRotation", startRotation);
        v("rotationSpeed", rotationSpeed);
        v("gravityModifier", gravityModifier);
        v("drag", drag);
        v("velocityOverLifetime", velocityOverLifetime);
        v("orbitalSpeed", orbitalSpeed);
        v("simulationSpace", simulationSpace);
        v("maxParticles", maxParticles);
        v("rateOverTime", rateOverTime);
        v("bursts", bursts);
        v("shape", shape);
        v("sizeOverLifetime", sizeOverLifetime);
        v("speedOverLifetime", speedOverLifetime);
        v("colorOverLifetime", colorOverLifetime);
    }
};

}  // namespace Engine
