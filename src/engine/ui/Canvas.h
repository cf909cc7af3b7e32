#pragma once
#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/IQuadSource.h"
#include "engine/ui/LayoutSnapshot.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Camera;
class Graphic;
class RectTransform;

// One widget of a canvas as drawing and pointer routing see it.
struct CanvasItem {
    Graphic* graphic;                       // an ImageWidget or a Text
    glm::mat4 localToWorld;                 // the widget's local space to the canvas's world
    Rect rect;                              // the widget's rectangle in its local space
    std::array<glm::vec2, 4> screenCorners; // bottom left, top left, top right, bottom right
    bool onScreen;                          // false: no camera sees it (screenCorners unset)
    glm::vec4 color;                        // the graphic's colour, alpha faded by canvas groups
    bool raycastTarget;                     // takes pointer events (and hides what lies beneath)
};

// The root of a tree of widgets. It lays them out (RectTransform) and lists
// them in drawing order: the tree in hierarchy order, later siblings on top.
//
// Screen space (overlay): the canvas covers the screen; its world space is
// screen pixels (origin bottom left). Its size in canvas units is the screen
// scaled so that the reference resolution (1080 × 1920) fits: the scale
// factor is 2^lerp(log2(screen w / ref w), log2(screen h / ref h), match),
// so matchWidthOrHeight 0 keeps the width at 1080 units (the default) and 1
// keeps the height at 1920.
// Camera space: sized the same way, but placed `planeDistance` in front of
// its camera, filling the camera's view (overlay without a camera).
// World space: an object of the 3D scene whose size is its rect transform's
// sizeDelta in world units; `worldCamera` is the camera that sees it for
// pointer events.
// Canvases nested in another canvas are laid out as widgets of that one.
// Drawing: an overlay canvas (or a camera canvas without a camera) paints
// over everything in screen pixels; a camera canvas paints in its camera's
// pass; a world canvas in the pass of every camera whose culling mask holds
// its layer. Among canvases of one pass, a higher sortingOrder paints later.
class Canvas : public Component, public IQuadSource {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RenderMode renderMode() const { return _renderMode; }
    void renderMode(RenderMode value) { _renderMode = value; }
    // Higher draws later (on top) among canvases of one render mode.
    int sortingOrder() const { return _sortingOrder; }
    void sortingOrder(int value) { _sortingOrder = value; }
    const glm::vec2& referenceResolution() const { return _referenceResolution; }
    void referenceResolution(const glm::vec2& value) { _referenceResolution = value; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void matchWidthOrHeight(float value) { _matchWidthOrHeight = value; }
    float planeDistance() const { return _planeDistance; }
    void planeDistance(float value) { _planeDistance = value; }
    Camera* worldCamera() const { return _worldCamera.get(); }
    void worldCamera(Camera* value);

    // The camera through which screen points reach this canvas; none for overlay.
    Camera* eventCamera() const;
    // Screen pixels per canvas unit, as of the last layout (1 in world space).
    float scaleFactor() const { return _scaleFactor; }
    // The canvas's own rectangle in its local space, as of the last layout.
    const Rect& rect() const { return _rect; }
    bool isRootCanvas() const;
    // The outermost canvas above an object (itself included), or none.
    static Canvas* RootOf(SceneObject& object);

    // Places the canvas for this screen size and lays its widgets out,
    // unless nothing the layout reads changed since it last ran.
    void UpdateLayout(const glm::vec2& screenSize);
    int quadOrder() const override { return _sortingOrder; }
    void DrawQuads(QuadBatch& batch, const Camera* camera) override;
    // Appends the active widgets with an enabled graphic, bottom first.
    void Collect(std::vector<CanvasItem>& out) const;
    // The screen point of a world point of this canvas, if a camera sees it.
    std::optional<glm::vec2> WorldToScreen(const glm::vec3& world) const;
    // The point of a widget's local plane under a screen point (x, y of its
    // local space), or none when the plane is edge-on or no camera sees it.
    std::optional<glm::vec2> ScreenToLocal(const Transform& widget, const glm::vec2& screen) const;

private:
    // What a widget takes from the objects above it.
    struct Inherited {
        float alpha;
        bool blocksRaycasts;
        glm::mat4 parentToWorld;
    };
    // False when the canvas stands where this view puts it already.
    bool PlaceOnScreen(const glm::vec2& screenSize);
    void LayoutChildren(SceneObject& parent, const Rect& rect);
    void CollectFrom(SceneObject& object, Inherited inherited, const std::optional<glm::mat4>& toScreen,
                     std::vector<CanvasItem>& out) const;
    // World to screen pixels as one affine map, for screen canvases.
    std::optional<glm::mat4> ScreenMatrix() const;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    glm::vec2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0;
    float _planeDistance = 100;
    Ref<Camera> _worldCamera;
    // What the last placement on the screen read, and the canvas's own
    // version once placed.
    struct Placement {
        const Camera* camera;
        glm::vec4 pixels;
        uint64_t cameraVersion;
        glm::vec3 lens;      // orthographic, orthographic size, field of view
        glm::vec4 settings;  // reference resolution, match, plane distance
        uint64_t canvasVersion;
        bool operator==(const Placement&) const = default;
    };

    // The ancestors (with their component count and last component) that
    // the last root check saw, and its answer.
    struct Ancestor {
        const SceneObject* object;
        size_t components;
        const Component* last;
    };
    mutable std::vector<Ancestor> _ancestors;
    mutable bool _isRoot = true;

    float _scaleFactor = 1;
    Rect _rect;
    std::optional<Placement> _placement;
    LayoutSnapshot _layout;  // what the last layout read
};

}  // namespace Engine
