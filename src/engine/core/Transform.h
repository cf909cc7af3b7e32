#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"

namespace Engine {

class SceneObject;

// Placement of a scene object: local position, rotation and scale relative to
// its parent. World values are derived from the parent chain on request.
// Every scene object owns exactly one; its children are the object's children.
class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner);

    SceneObject& sceneObject() const { return _owner; }
    const std::string& name() const override;
    void name(std::string value) override;

    // Local placement.
    const glm::vec3& localPosition() const { return _localPosition; }
    void localPosition(const glm::vec3& value) {
        _localPosition = value;
        Touch();
    }
    const glm::quat& localRotation() const { return _localRotation; }
    void localRotation(const glm::quat& value) {
        _localRotation = glm::normalize(value);
        Touch();
    }
    const glm::vec3& localScale() const { return _localScale; }
    void localScale(const glm::vec3& value) {
        _localScale = value;
        Touch();
    }
    glm::vec3 localEulerAngles() const;
    void localEulerAngles(const glm::vec3& degrees);

    // World placement.
    glm::vec3 position() const;
    void position(const glm::vec3& value);
    glm::quat rotation() const;
    void rotation(const glm::quat& value);
    glm::vec3 eulerAngles() const;
    void eulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const;
    void forward(const glm::vec3& direction);
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localMatrix() const;
    // Kept until the world version moves, so a posed skeleton's bones do not
    // each multiply the whole chain above them again.
    glm::mat4 localToWorldMatrix() const { return WorldMatrix(); }
    glm::mat4 worldToLocalMatrix() const;

    // Conversions between this transform's local space and world space.
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 TransformVector(const glm::vec3& local) const;  // rotation and scale
    glm::vec3 InverseTransformVector(const glm::vec3& world) const;

    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = glm::vec3(0, 1, 0));
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void Translate(const glm::vec3& offset, bool worldSpace = false);

    // Hierarchy, mirrored from the scene object.
    Transform* parent() const;
    // Re-parents the object; keeps its world placement when asked (default).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root() const;
    // A descendant by a slash-separated path of names ("Body/Head"), or none.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Grows whenever the world placement may have changed: this transform's
    // or an ancestor's local values, or its parent. Lets modules skip
    // unmoved objects without rebuilding matrices. Worked out once until any
    // transform changes, so reading it for every part of a skeleton does not
    // walk the chain above each part again.
    uint64_t worldVersion() const;
    // Grows whenever any transform changes: equal readings mean nothing moved in between.
    static uint64_t changes() { return s_versions; }

private:
    friend class SceneObject;
    void Touch() { _version = ++s_versions; }
    const glm::mat4& WorldMatrix() const;
    // Every change of any transform takes the next number, so an unchanged
    // counter means nothing has moved anywhere since a value was worked out.
    static inline uint64_t s_versions = 0;
    uint64_t _version = 0;
    mutable uint64_t _worldVersion = 0;
    mutable uint64_t _worldVersionAt = 0;  // s_versions when _worldVersion was worked out; 0: never
    SceneObject& _owner;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    mutable glm::mat4 _world{1};
    mutable uint64_t _worldAt = 0;  // the world version _world was built at; 0: never
    mutable glm::quat _worldRotation{1, 0, 0, 0};
    mutable uint64_t _worldRotationAt = 0;  // the world version _worldRotation was built at; 0: never
};

}  // namespace Engine
