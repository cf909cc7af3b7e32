#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/IQuadSource.h"
#include "engine/render/Material.h"

namespace Engine {

// A world's drawing settings and hooks: the sky material, the ambient light,
// the quad sources, and what the last drawn frame cost.
// world.System<Graphics>().
class Graphics : public WorldSystem {
public:
    explicit Graphics(World& world) : WorldSystem(world) {}

    Material* skybox() const { return _skybox.get(); }
    void skybox(Material* material) { _skybox = material; }
    const glm::vec4& ambientLight() const { return _ambientLight; }
    void ambientLight(const glm::vec4& value) { _ambientLight = value; }

    void AddQuadSource(IQuadSource* source);
    void RemoveQuadSource(IQuadSource* source);
    // Live sources by quadOrder, then in the order they were added.
    std::vector<IQuadSource*> quadSources() const;

    int drawCalls() const { return _drawCalls; }
    void drawCalls(int count) { _drawCalls = count; }

private:
    Ref<Material> _skybox;
    glm::vec4 _ambientLight{0.35f, 0.37f, 0.42f, 1};
    std::vector<Ref<IQuadSource>> _sources;
    int _drawCalls = 0;
};

}  // namespace Engine
