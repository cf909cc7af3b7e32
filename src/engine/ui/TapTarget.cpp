/*
 * Lays out the canvases, then searches their object trees for a widget by name or click name.
 * Canvases are tried from the back of the list, and the first with a match ends the search; inside
 * a canvas a later match replaces an earlier one.
 */
#include "engine/ui/TapTarget.h"

#include <optional>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/INamedClickTarget.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
bool Matches(const SceneObject& object, const std::string& name) {
    if (object.name() == name) return true;
    for (INamedClickTarget* target : object.GetComponents<INamedClickTarget>()) {
        // The interface has no enabled state of its own, so it is cast across to the component
        // that implements it.
        auto* component = dynamic_cast<Component*>(target);
        if (component && component->isActiveAndEnabled() && target->clickName() == name) return true;
    }
    return false;
}

// The last match in hierarchy order is the one drawn on top.
void FindLast(const Canvas& canvas, SceneObject& object, const std::string& name, std::optional<glm::vec2>& found) {
    if (auto* rect = object.GetComponent<RectTransform>(); rect && Matches(object, name)) {
        glm::vec2 sum(0);
        int seen = 0;
        for (const glm::vec3& corner : rect->GetWorldCorners())
            if (auto screen = canvas.WorldToScreen(corner)) sum += *screen, ++seen;
        // The centre is the mean of the four projected corners; if one has no screen point, the
        // widget is passed over and an earlier match stands.
        if (seen == 4) found = sum / 4.0f;
    }
    // Children are searched even below a match, while an inactive child rules out its whole
    // subtree.
    for (int i = 0; i < object.childCount(); ++i)
        if (object.child(i)->activeSelf()) FindLast(canvas, *object.child(i), name, found);
}
}  // namespace

glm::vec2 FindTapTarget(World& world, const std::string& name) {
    const auto canvases = LayOutCanvases(world);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        std::optional<glm::vec2> found;
        FindLast(**canvas, (*canvas)->sceneObject(), name, found);
        if (found) return *found;
    }
    throw std::runtime_error("tap: no active widget is named or carries a click action named \"" + name + "\"");
}

}  // namespace Engine
