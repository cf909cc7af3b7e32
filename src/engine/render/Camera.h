#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ray.h"

namespace Engine {

// What a camera clears before drawing: 0 the sky (the background colour
// without a sky material), 1 the background colour, 2 only depth (drawn over
// the cameras before it), 3 nothing.
enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the scene. It looks along its object's +z with +x to the right
// of the screen and +y up (a left-handed view). Screen points are pixels of
// the game screen (Input::screenSize()) with the origin at the
// bottom left and y up; their z is the depth along the camera's forward
// axis in world units. Cameras draw in order of `_depth`, lower first.
// One camera carries the main-camera flag (the game's view), one the
// interface flag (the camera of camera-space interface layers).
class Camera : public Component {
public:
    bool orthographic() const { return _orthographic; }
    void orthographic(bool value) { _orthographic = value; }
    float fieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void fieldOfView(float degrees) { _fieldOfView = degrees; }
    float orthographicSize() const { return _orthographicSize; }  // half the view height, world units
    void orthographicSize(float value) { _orthographicSize = value; }
    float nearClipPlane() const { return _nearClipPlane; }
    void nearClipPlane(float value) { _nearClipPlane = value; }
    float farClipPlane() const { return _farClipPlane; }
    void farClipPlane(float value) { _farClipPlane = value; }
    float depth() const { return _depth; }
    void depth(float value) { _depth = value; }
    bool isMain() const { return _isMain; }
    void isMain(bool value) { _isMain = value; }
    bool isInterface() const { return _isInterface; }
    void isInterface(bool value) { _isInterface = value; }
    ClearFlags clearFlags() const { return _clearFlags; }
    void clearFlags(ClearFlags value) { _clearFlags = value; }
    const glm::vec4& backgroundColor() const { return _backgroundColor; }
    void backgroundColor(const glm::vec4& value) { _backgroundColor = value; }
    LayerMask cullingMask() const { return _cullingMask; }
    void cullingMask(LayerMask value) { _cullingMask = value; }
    // Part of the screen drawn to, as fractions: x, y, width, height.
    const glm::vec4& rect() const { return _rect; }
    void rect(const glm::vec4& value) { _rect = value; }

    // The rect in screen pixels, and its width over height.
    glm::vec4 pixelRect() const;
    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at depth `screen.z` in front of the camera under the screen point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // Viewport points: x and y in 0..1 over the camera's rect.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    // The first active camera with the flag, or null.
    static Camera* main(World& world);
    static Camera* interfaceCamera(World& world);
    // Active cameras in drawing order.
    static std::vector<Camera*> allCameras(World& world);

    void Fields(FieldVisitor& v) override;

private:
    // Camera space (x right, y up, z forward) of a screen point at a depth.
    glm::vec3 ScreenToCamera(const glm::vec3& screen) const;

    bool _orthographic = false;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    float _depth = 0;
    bool _isMain = false;
    bool _isInterface = false;
    ClearFlags _clearFlags = ClearFlags::Skybox;
    glm::vec4 _backgroundColor{0.19f, 0.3f, 0.47f, 1};
    LayerMask _cullingMask{-1};
    glm::vec4 _rect{0, 0, 1, 1};
};

}  // namespace Engine
