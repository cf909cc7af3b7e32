/*
 * Checks that a canvas written as scene JSON comes out as working widgets. The text is parsed,
 * read into root objects, attached to a world and laid out once; after that the components are
 * looked up by type and compared with the authored values. Types are registered before the read,
 * since the JSON names them by string, and layout runs before the checks, since two of them read
 * computed rectangles.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace {

TEST(UiContentTest, WidgetsReadFromASceneUnderTheirAuthoredNames) {
    Engine::RegisterRenderTypes();
    Engine::RegisterUiTypes();
    Engine::World world;
    world.System<Engine::Input>().screenSize({540, 960});
    auto roots = world.System<Engine::Content>().ReadSceneJson(nlohmann::json::parse(R"({"objects": [
        {"name": "ui camera", "components": [{"type": "Engine::Camera", "id": "eye", "_orthographic": true}]},
        {"name": "Canvas", "components": [
            {"type": "Engine::RectTransform"},
            {"type": "Engine::Canvas", "renderMode": 1, "worldCamera": {"ref": "eye"}, "sortingOrder": 3,
             "matchWidthOrHeight": 1}],
         "children": [
            {"name": "strip", "components": [
                {"type": "Engine::RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "sizeDelta": [0, 150]},
                {"type": "Engine::HorizontalLayoutGroup", "spacing": 50, "fitWidth": true, "childAlignment": 3}],
             "children": [
                {"name": "cell", "components": [{"type": "Engine::RectTransform"}]},
                {"name": "cell", "components": [{"type": "Engine::RectTransform"}]}]},
            {"name": "bar", "components": [
                {"type": "Engine::RectTransform", "sizeDelta": [300, 40]},
                {"type": "Engine::ImageWidget", "imageType": 1, "fillMethod": 1, "fillOrigin": 2, "fillClockwise": false,
                 "fillAmount": 0.25, "color": [0, 1, 0, 0.5], "raycastTarget": false}]},
            {"name": "label", "components": [
                {"type": "Engine::RectTransform"},
                {"type": "Engine::Text", "text": "LEVEL {0}", "fontSize": 48, "alignment": 4}]}]}]})"),
                                                               "ui.scene.json");
    // The roots are handed over to the world here; the lookups below search the world, so they
    // depend on it.
    for (auto& root : roots) world.Attach(std::move(root));
    Engine::LayOutCanvases(world);

    auto* canvas = world.FindObjectOfType<Engine::Canvas>();
    EXPECT_EQ(canvas->renderMode(), Engine::Canvas::RenderMode::ScreenSpaceCamera);
    // The reference is the id of a component in another root object, so it has to resolve beyond
    // the canvas's own tree.
    EXPECT_EQ(canvas->worldCamera(), world.FindObjectOfType<Engine::Camera>());
    EXPECT_EQ(canvas->sortingOrder(), 3);
    // 1920 units over 960 pixels is half a pixel per unit.
    EXPECT_FLOAT_EQ(canvas->rect().height, 1920);  // matched on height

    auto* group = world.FindObjectOfType<Engine::HorizontalLayoutGroup>();
    EXPECT_EQ(group->childAlignment(), Engine::TextAnchor::MiddleLeft);
    // The strip's anchors coincide and its authored width is 0, so the width comes from fitWidth:
    // 250 less one spacing of 50 leaves 100 for each of the two cells.
    EXPECT_FLOAT_EQ(group->GetComponent<Engine::RectTransform>()->rect().width, 250);

    auto* bar = world.FindObjectOfType<Engine::ImageWidget>();
    // Scenes hold enumerators as plain integers, so renumbering an enum would change what they
    // mean: here type 1 has to read as Filled and method 1 as Radial360.
    EXPECT_EQ(bar->imageType(), Engine::ImageWidget::Type::Filled);
    EXPECT_EQ(bar->fillMethod(), Engine::FillMethod::Radial360);
    EXPECT_EQ(bar->fillOrigin(), 2);
    EXPECT_FALSE(bar->fillClockwise());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
    EXPECT_EQ(bar->color(), glm::vec4(0, 1, 0, 0.5f));
    EXPECT_FALSE(bar->raycastTarget());

    auto* label = world.FindObjectOfType<Engine::Text>();
    EXPECT_EQ(label->text(), "LEVEL {0}");
    EXPECT_EQ(label->fontSize(), 48);
    EXPECT_EQ(label->alignment(), Engine::TextAnchor::MiddleCenter);
}

}  // namespace
