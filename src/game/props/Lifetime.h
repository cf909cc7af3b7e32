#pragma once
#include "engine/core/Component.h"

namespace Client::Animations {

// Destroys its scene object a fixed time after its first frame.
class Lifetime : public Engine::Component {
public:
    void Start() override;
    // Destroys the whole scene object; what the delayed call runs.
    void Destroy();
    void Fields(Engine::FieldVisitor& v) override;

private:
    float _lifetime = 5.0f;
};

}  // namespace Client::Animations
