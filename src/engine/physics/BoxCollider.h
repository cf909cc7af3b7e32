#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` (full edge lengths, local space) around `center`.
class BoxCollider final : public Collider {
public:
    const glm::vec3& size() const { return _size; }
    void size(const glm::vec3& value);

    void Fields(FieldVisitor& v) override;

protected:
    void BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const override;

private:
    glm::vec3 _size{1};
};

}  // namespace Engine
