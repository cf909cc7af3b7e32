/*
 * Converts points between world, camera, viewport and screen space, and looks up the cameras of a
 * world. World points pass through the view and projection matrices; screen points are unprojected
 * by hand in ScreenToCamera, which ScreenToWorldPoint and ScreenPointToRay share. Both directions
 * take the aspect from pixelRect on each call, so they follow the current screen size. The flag
 * lookups walk allCameras, so the lowest depth wins.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

glm::vec4 Camera::pixelRect() const {
    glm::vec2 screen = world().System<Input>().screenSize();
    return {_rect.x * screen.x, _rect.y * screen.y, _rect.z * screen.x, _rect.w * screen.y};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    // A rect without height gives 1 instead of a division by zero.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so it can't stretch the view or distort depths.
    glm::mat4 placement = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (_orthographic) {
        float h = _orthographicSize;
        // Size 5 at aspect 2 spans 20 by 10 units.
        return glm::orthoLH_NO(-h * a, h * a, -h, h, _nearClipPlane, _farClipPlane);
    }
    return glm::perspectiveLH_NO(_fieldOfView * Math::Deg2Rad, a, _nearClipPlane, _farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective, w is 0 in the camera's own plane; such a point lands at the viewport's
    // centre instead of at infinity. Points behind the camera still get coordinates, so callers
    // must check that z is positive.
    glm::vec2 ndc = std::fabs(clip.w) > 1e-12f ? glm::vec2(clip) / clip.w : glm::vec2(0);
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 viewport = WorldToViewportPoint(world);
    glm::vec4 r = pixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 Camera::ScreenToCamera(const glm::vec3& screen) const {
    glm::vec4 r = pixelRect();
    glm::vec2 ndc((screen.x - r.x) / std::max(r.z, 1e-6f) * 2 - 1, (screen.y - r.y) / std::max(r.w, 1e-6f) * 2 - 1);
    // In perspective the half height grows with depth: 60 degrees at depth 10 gives about 5.77. In
    // orthographic view it is the same at any depth.
    float halfHeight = _orthographic ? _orthographicSize : screen.z * std::tan(_fieldOfView * Math::Deg2Rad * 0.5f);
    return {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, screen.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ScreenToCamera(screen);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 nearPoint = ScreenToCamera({screen, _nearClipPlane});
    // Orthographic rays run parallel; perspective rays fan out from the camera's origin, so the
    // near point itself gives the direction.
    glm::vec3 direction = _orthographic ? glm::vec3(0, 0, 1) : glm::normalize(nearPoint);
    const Transform& t = transform();
    glm::quat rotation = t.rotation();
    return {t.position() + rotation * nearPoint, glm::normalize(rotation * direction)};
}

namespace {
template <class Pick>
Camera* FirstCamera(World& world, Pick pick) {
    for (Camera* camera : Camera::allCameras(world))
        if (pick(*camera)) return camera;
    return nullptr;
}
}  // namespace

Camera* Camera::main(World& world) {
    return FirstCamera(world, [](const Camera& c) { return c.isMain(); });
}

Camera* Camera::interfaceCamera(World& world) {
    return FirstCamera(world, [](const Camera& c) { return c.isInterface(); });
}

std::vector<Camera*> Camera::allCameras(World& world) {
    std::vector<Camera*> cameras;
    for (Camera* camera : world.FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    // A stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

void Camera::Fields(FieldVisitor& v) {
    v("_orthographic", _orthographic);
    v("_fieldOfView", _fieldOfView);
    v("_orthographicSize", _orthographicSize);
    v("_nearClipPlane", _nearClipPlane);
    v("_farClipPlane", _farClipPlane);
    v("_depth", _depth);
    v("_isMain", _isMain);
    v("_isInterface", _isInterface);
    v("_clearFlags", _clearFlags);
    v("_backgroundColor", _backgroundColor);
    v("_cullingMask", _cullingMask);
    v("_rect", _rect);
}

}  // namespace Engine
