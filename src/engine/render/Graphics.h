#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/IQuadSource.h"
#include "engine/render/Material.h"

namespace Engine {

// Distance fog, linear from `start` to `end` world units from the camera.
// A colour with zero alpha follows the sky's horizon, so distant things fade
// into the sky behind them.
struct Fog {
    bool enabled = false;
    glm::vec4 color{0};
    float start = 30;
    float end = 120;
};

// The sun's shadows: a shadow map fitted to the first `distance` world
// units of the drawing camera's view. `strength` 1 takes all of the sun's
// light in shadow, 0 none.
struct Shadows {
    bool enabled = false;
    float distance = 30;
    float strength = 0.8f;
};

// A world's drawing settings and hooks: the sky material, the hemisphere
// ambient light (from the sky above, from the ground below), fog, shadows,
// whether particles are drawn, the quad sources, and what the last drawn
// frame cost. world.System<Graphics>().
class Graphics : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Graphics;
    explicit Graphics(World& world) : WorldSystem(world) {}

    Material* skybox() const { return _skybox.get(); }
    void skybox(Material* material) { _skybox = material; }
    const glm::vec4& ambientLight() const { return _ambientLight; }
    void ambientLight(const glm::vec4& value) { _ambientLight = value; }
    const glm::vec4& ambientGround() const { return _ambientGround; }
    void ambientGround(const glm::vec4& value) { _ambientGround = value; }
    const Fog& fog() const { return _fog; }
    void fog(const Fog& value) { _fog = value; }
    // The fog's colour with the sky's horizon filled in.
    glm::vec4 FogColor() const;
    const Shadows& shadows() const { return _shadows; }
    void shadows(const Shadows& value) { _shadows = value; }
    bool particles() const { return _particles; }
    void particles(bool value) { _particles = value; }

    void AddQuadSource(IQuadSource* source);
    void RemoveQuadSource(IQuadSource* source);
    // Live sources by quadOrder, then in the order they were added.
    std::vector<IQuadSource*> quadSources() const;

    int drawCalls() const { return _drawCalls; }
    void drawCalls(int count) { _drawCalls = count; }

private:
    Ref<Material> _skybox;
    glm::vec4 _ambientLight{0.35f, 0.37f, 0.42f, 1};
    glm::vec4 _ambientGround{0.35f, 0.37f, 0.42f, 1};
    Fog _fog;
    Shadows _shadows;
    bool _particles = true;
    std::vector<Ref<IQuadSource>> _sources;
    int _drawCalls = 0;
};

}  // namespace Engine
