#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace Engine

namespace Client::Services {

// The one place gameplay plays particle effects through, by name.
// World effects are the direct children of this object and interface
// effects the direct children of _uiFxCollection: one pre-placed instance
// per name, reused. Shatter effects are copied per use and bound to the
// mesh of the character they stream off.
class FxService : public Engine::Component {
public:
    // Moves the named world effect to `position` and plays it with its
    // children; an empty name is ignored, an unknown one logs a warning.
    void PlayWorld(const std::string& name, const glm::vec3& position);
    // Plays the named interface effect where it stands; unknown names are ignored.
    void PlayUi(const std::string& name);
    // A new copy emitting from the renderer's surface, removed after 10 s;
    // nothing without a template.
    void PlayIceShatterFx(const glm::vec3& position, Engine::SkinnedMeshRenderer* renderer);
    void PlayFireShatterFx(const glm::vec3& position, Engine::SkinnedMeshRenderer* renderer);

    void Fields(Engine::FieldVisitor& v) override;

    // Copies live this long whatever their particles are doing.
    static constexpr float ShatterLifetime = 10;

private:
    Engine::Ref<Engine::SceneObject> _uiFxCollection;
    // Its root and its first direct child each carry a particle effect.
    Engine::Ref<Engine::ParticleSystem> _iceShatterFx;
    // Each direct child carries a particle effect.
    Engine::Ref<Engine::SceneObject> _fireShatterFx;
};

}  // namespace Client::Services
