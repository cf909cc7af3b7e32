#pragma once
#include "engine/core/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace Client::Weapons {

// What a remote element's strike looks like: copied by the remote gun at
// its target when the shot begins, it flies in by its own animation and
// particles during the shot delay; the gun lands it in the frame the hit is
// delivered, which plays its impact flash. It removes itself `_lifetime`
// seconds after it was made.
class Strike : public Engine::Component {
public:
    void OnEnable() override;
    void Land();
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::ParticleSystem> _impactFx;
    float _lifetime = 2.0f;
};

}  // namespace Client::Weapons
