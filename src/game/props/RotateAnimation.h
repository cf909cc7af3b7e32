#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Client::Animations {

// Spins its object at a constant angular speed about its own local axes.
class RotateAnimation : public Engine::Component {
public:
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    glm::vec3 _speed{0};  // degrees per second
};

}  // namespace Client::Animations
