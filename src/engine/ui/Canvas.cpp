/*
 * Sizes and places a tree of widgets for a screen, a camera or the 3D scene, then flattens it into
 * a list for painting. DrawQuads first decides whether the canvas belongs to the pass, then runs
 * UpdateLayout, Collect and the painter in that order, since the list reads the rectangles and
 * scale the layout leaves behind. Layout, placement and the root check each keep what they last
 * read and skip work while it is unchanged; OnDisable drops the first two, so the next layout runs
 * in full.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Canvas::Fields(FieldVisitor& v) {
    v("renderMode", _renderMode);
    v("sortingOrder", _sortingOrder);
    v("referenceResolution", _referenceResolution);
    v("matchWidthOrHeight", _matchWidthOrHeight);
    v("planeDistance", _planeDistance);
    v("worldCamera", _worldCamera);
}

// A canvas brings the event system into its world: widgets get pointer
// events without anyone asking for it.
void Canvas::Awake() { world().System<EventSystem>(); }

void Canvas::OnEnable() {
    world().System<Graphics>().AddQuadSource(this);
    world().System<CanvasRegistry>().Add(this);
}

void Canvas::OnDisable() {
    world().System<Graphics>().RemoveQuadSource(this);
    world().System<CanvasRegistry>().Remove(this);
    _layout.Clear();
    _placement.reset();
}

void Canvas::DrawQuads(QuadBatch& batch, const Camera* camera) {
    if (!isRootCanvas()) return;  // painted by the canvas it sits in
    // A null camera stands for the overlay pass. A camera canvas whose camera is unset counts as
    // overlay too, so it still gets painted.
    const bool overlay = !eventCamera() && _renderMode != RenderMode::WorldSpace;
    if (overlay != (camera == nullptr)) return;
    if (_renderMode == RenderMode::ScreenSpaceCamera && camera != eventCamera()) return;
    if (_renderMode == RenderMode::WorldSpace && !camera->cullingMask().Contains(sceneObject().layer())) return;
    UpdateLayout(world().System<Input>().screenSize());
    std::vector<CanvasItem> items;
    Collect(items);
    // The overlay paints in screen pixels, flat at z = 0.
    glm::mat4 toTarget(1);
    if (overlay) {
        // An overlay is not in world space, the one mode without a screen matrix, so there is a
        // value here. glm indexes columns first: clearing z in all four zeroes the row that yields
        // z.
        toTarget = *ScreenMatrix();
        toTarget[0].z = toTarget[1].z = toTarget[2].z = toTarget[3].z = 0;
    }
    for (const CanvasItem& item : items) CanvasPainter::Paint(item, toTarget, batch);
}

void Canvas::worldCamera(Camera* value) { _worldCamera = value; }

Camera* Canvas::eventCamera() const {
    return _renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : _worldCamera.get();
}

bool Canvas::isRootCanvas() const {
    // The answer changes only with the ancestors or their components: while
    // the same ones stand above, the last answer holds.
    size_t i = 0;
    bool same = true;
    for (SceneObject* at = sceneObject().parent(); at && same; at = at->parent(), ++i) {
        const auto& components = at->components();
        same = i < _ancestors.size() && _ancestors[i].object == at && _ancestors[i].components == components.size() &&
               _ancestors[i].last == (components.empty() ? nullptr : components.back().get());
    }
    // The walk must also end where the recorded list does: with A and B recorded and just A left
    // above, it stops at i = 1 against a size of 2, and the list is rebuilt.
    if (same && i == _ancestors.size()) return _isRoot;
    _ancestors.clear();
    _isRoot = true;
    for (SceneObject* at = sceneObject().parent(); at; at = at->parent()) {
        const auto& components = at->components();
        _ancestors.push_back({at, components.size(), components.empty() ? nullptr : components.back().get()});
        if (at->GetComponent<Canvas>()) _isRoot = false;
    }
    return _isRoot;
}

Canvas* Canvas::RootOf(SceneObject& object) {
    Canvas* root = nullptr;
    for (SceneObject* at = &object; at; at = at->parent())
        if (auto* canvas = at->GetComponent<Canvas>()) root = canvas;
    return root;
}

void Canvas::UpdateLayout(const glm::vec2& screenSize) {
    RectTransform* own = GetComponent<RectTransform>();
    if (_renderMode == RenderMode::WorldSpace) {
        _scaleFactor = 1;
        if (own) {
            // The transform is authored: keep its position, size the rectangle only.
            own->PlaceAt(own->sizeDelta(), glm::vec2(transform().localPosition()));
            _rect = own->rect();
        } else {
            _rect = Rect{};
        }
    } else {
        if (PlaceOnScreen(screenSize)) {
            if (own) {
                own->pivot({0.5f, 0.5f});
                own->PlaceAt(_rect.size(), glm::vec2(transform().localPosition()));
            }
            // Taken after the moves above, which belong to this placement. The version
            // PlaceOnScreen stored predates them and would make the canvas look moved at the next
            // call.
            _placement->canvasVersion = transform().worldVersion();
        }
    }
    // Laying an unchanged tree out again would write the same values.
    if (_layout.Matches(sceneObject(), _rect)) return;
    LayoutChildren(sceneObject(), _rect);
    _layout.Take(sceneObject(), _rect);
}

bool Canvas::PlaceOnScreen(const glm::vec2& screenSize) {
    Camera* camera = eventCamera();
    const glm::vec4 pixels = camera ? camera->pixelRect() : glm::vec4(0, 0, screenSize.x, screenSize.y);
    // Placed for the same view and not moved since: placing again would write the same values.
    const Placement placement{camera,
                              pixels,
                              camera ? camera->transform().worldVersion() : 0,
                              camera ? glm::vec3(camera->orthographic(), camera->orthographicSize(), camera->fieldOfView())
                                     : glm::vec3(0),
                              glm::vec4(_referenceResolution, _matchWidthOrHeight, _planeDistance),
                              transform().worldVersion()};
    if (_placement && *_placement == placement) return false;
    const glm::vec2 size(pixels.z, pixels.w);
    // Blending logarithms lets doubling and halving cancel out: 2160 × 960 against 1080 × 1920
    // gives 1 and -1, so a match of 0.5 yields 2^0 = 1, where averaging the ratios 2 and 0.5 would
    // give 1.25.
    const float logWidth = std::log2(size.x / _referenceResolution.x);
    const float logHeight = std::log2(size.y / _referenceResolution.y);
    _scaleFactor = std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
    // A zero screen side gives a logarithm of minus infinity, and the blend ends in 0 or NaN; 1
    // keeps the division below defined.
    if (!std::isfinite(_scaleFactor) || _scaleFactor <= 0) _scaleFactor = 1;
    const glm::vec2 units = size / _scaleFactor;
    // Centred on the origin: with the default settings a 540 × 960 screen scales by 0.5 and spans
    // 1080 × 1920 units, from (-540, -960) to (540, 960).
    _rect = Rect{-units.x / 2, -units.y / 2, units.x, units.y};
    if (!camera) {
        // Standing at the pixel centre with the scale factor as its scale makes world coordinates
        // equal screen pixels, which ScreenToLocal relies on.
        transform().SetPositionAndRotation({pixels.x + size.x / 2, pixels.y + size.y / 2, 0}, glm::quat(1, 0, 0, 0));
        transform().localScale(glm::vec3(_scaleFactor));
        _placement = placement;
        return true;
    }
    const Transform& eye = camera->transform();
    // World height of the view at the plane: the orthographic size is half of it, and a 60 degree
    // field of view at distance 100 gives 2 × 100 × tan 30°, about 115.5.
    const float viewHeight = camera->orthographic()
                                 ? 2 * camera->orthographicSize()
                                 : 2 * _planeDistance * std::tan(glm::radians(camera->fieldOfView()) / 2);
    transform().SetPositionAndRotation(eye.position() + eye.forward() * _planeDistance, eye.rotation());
    // Units times the scale factor are pixels, and viewHeight / size.y is the world length of one
    // pixel, so the canvas fills the view's height.
    transform().localScale(glm::vec3(_scaleFactor * viewHeight / size.y));
    _placement = placement;
    return true;
}

// Places the children first, lets an enabled group rearrange them, and descends last, so that
// grandchildren are fitted to final rectangles.
void Canvas::LayoutChildren(SceneObject& parent, const Rect& rect) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (auto* child = parent.child(i)->GetComponent<RectTransform>()) child->Place(rect);
    if (auto* group = parent.GetComponent<HorizontalLayoutGroup>(); group && group->isActiveAndEnabled())
        group->Arrange(rect);
    // An object without a rect transform passes its parent's rectangle on.
    for (int i = 0; i < parent.childCount(); ++i) {
        SceneObject& child = *parent.child(i);
        auto* own = child.GetComponent<RectTransform>();
        LayoutChildren(child, own ? own->rect() : rect);
    }
}

void Canvas::Collect(std::vector<CanvasItem>& out) const {
    if (!sceneObject().activeInHierarchy()) return;
    const Transform* parent = transform().parent();
    // The walk multiplies in each object's local matrix, the canvas's included, so it starts from
    // the canvas's parent.
    CollectFrom(sceneObject(), Inherited{1, true, parent ? parent->localToWorldMatrix() : glm::mat4(1)},
                ScreenMatrix(), out);
}

// Takes `inherited` by value: what a group changes here reaches the object's descendants but not
// its siblings. Nested alphas multiply, 0.5 within 0.5 giving 0.25. An object's graphics are
// listed before its children, which therefore paint on top.
void Canvas::CollectFrom(SceneObject& object, Inherited inherited, const std::optional<glm::mat4>& toScreen,
                         std::vector<CanvasItem>& out) const {
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->isActiveAndEnabled()) continue;
        inherited.alpha *= group->alpha();
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts();
    }
    const glm::mat4 toWorld = inherited.parentToWorld * object.transform().localMatrix();
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        RectTransform* rect = graphic->rectTransform();
        if (!graphic->isActiveAndEnabled() || !rect) continue;
        CanvasItem item{graphic, toWorld, rect->rect(), {}, true, graphic->color(),
                        graphic->raycastTarget() && inherited.blocksRaycasts};
        item.color.a *= inherited.alpha;
        const glm::vec2 lo = item.rect.min(), hi = item.rect.max();
        const glm::vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
        // One corner without a screen point marks the whole widget as off screen and ends the
        // loop; the item is still listed.
        for (int k = 0; k < 4 && item.onScreen; ++k) {
            const glm::vec4 world = toWorld * glm::vec4(corners[k], 0, 1);
            if (toScreen) {
                item.screenCorners[k] = glm::vec2(*toScreen * world);
            } else {
                const auto screen = WorldToScreen(glm::vec3(world));
                item.onScreen = screen.has_value();
                if (screen) item.screenCorners[k] = *screen;
            }
        }
        out.push_back(item);
    }
    inherited.parentToWorld = toWorld;
    for (int i = 0; i < object.childCount(); ++i) {
        SceneObject& child = *object.child(i);
        // The child's own flag is enough, since Collect checked the canvas's ancestors and an
        // inactive object ends the descent.
        if (child.activeSelf()) CollectFrom(child, inherited, toScreen, out);
    }
}

std::optional<glm::mat4> Canvas::ScreenMatrix() const {
    if (_renderMode == RenderMode::WorldSpace) return std::nullopt;
    // Canvas units from the centre, scaled to pixels.
    Camera* camera = eventCamera();
    const glm::vec4 pixels = camera ? camera->pixelRect() : glm::vec4(0);
    const glm::vec3 centre = camera ? glm::vec3(pixels.x + pixels.z / 2, pixels.y + pixels.w / 2, 0)
                                    : glm::vec3(glm::vec2(transform().position()), 0);
    // Fills the whole diagonal, w included; the next line replaces the last column, which restores
    // w to 1.
    glm::mat4 toScreen(_scaleFactor);
    toScreen[3] = glm::vec4(centre, 1);
    return toScreen * transform().worldToLocalMatrix();
}

std::optional<glm::vec2> Canvas::WorldToScreen(const glm::vec3& world) const {
    if (auto toScreen = ScreenMatrix()) return glm::vec2(*toScreen * glm::vec4(world, 1));
    if (!_worldCamera) return std::nullopt;
    const glm::vec3 screen = _worldCamera->WorldToScreenPoint(world);
    if (screen.z <= 0) return std::nullopt;
    return glm::vec2(screen);
}

std::optional<glm::vec2> Canvas::ScreenToLocal(const Transform& widget, const glm::vec2& screen) const {
    Camera* camera = eventCamera();
    if (!camera) {
        if (_renderMode == RenderMode::WorldSpace) return std::nullopt;
        return glm::vec2(widget.InverseTransformPoint({screen, transform().position().z}));
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    const glm::vec3 normal = widget.rotation() * glm::vec3(0, 0, 1);
    const float facing = glm::dot(normal, ray.direction);
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    // Intersects the ray with the widget's plane: the offset to the widget along the normal,
    // divided by the ray's advance along it per unit. An offset of 10 at a facing of 0.5 gives a
    // distance of 20.
    const float distance = glm::dot(widget.position() - ray.origin, normal) / facing;
    return glm::vec2(widget.InverseTransformPoint(ray.GetPoint(distance)));
}

}  // namespace Engine
