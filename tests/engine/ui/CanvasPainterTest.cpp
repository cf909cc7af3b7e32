/*
 * Checks which quads the canvases paint, where they land on the screen and in which pass they
 * appear. Paint stands for one pass: a null camera means the overlay, any other camera means its
 * own view. The tests arrange widgets on the fixture's canvas, paint into a fresh batch and
 * inspect its runs and vertices.
 */
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/Text.h"

namespace {

struct CanvasPainterTest : UiFixture {
    // What every quad source paints in one pass.
    Engine::QuadBatch Paint(const Engine::Camera* camera) {
        Engine::QuadBatch batch;
        // Every source is asked in every pass and decides by the camera whether it adds anything,
        // so the batch may stay empty.
        for (Engine::IQuadSource* source : world.System<Engine::Graphics>().quadSources())
            source->DrawQuads(batch, camera);
        return batch;
    }
};

TEST_F(CanvasPainterTest, OverlayPaintsFilledImagesAndTextInScreenPixels) {
    Catcher("catcher", canvas);  // transparent: paints nothing
    Engine::ImageWidget* bar = Image("bar", canvas, {0, 0}, {200, 100});
    bar->imageType(Engine::ImageWidget::Type::Filled);
    bar->fillAmount(0.5f);
    bar->color({1, 0, 0, 1});
    auto* label = Widget("label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {400, 100})
                      ->sceneObject()
                      .AddComponent<Engine::Text>();
    label->text("LVL 3");
    label->fontSize(60);

    const Engine::QuadBatch batch = Paint(nullptr);
    // One run for the bar and one for the text, as they use different textures. The catcher adds
    // none.
    ASSERT_EQ(batch.runs().size(), 2u);
    // The bar: 100 × 50 px around the screen centre, its left half.
    const auto& barRun = batch.runs()[0];
    EXPECT_EQ(barRun.count, 6u);
    // Starting far outside the screen on the wrong sides makes the first vertex replace both
    // bounds.
    glm::vec3 low(1e9f), high(-1e9f);
    for (size_t i = barRun.first; i < barRun.first + barRun.count; ++i) {
        low = glm::min(low, batch.vertices()[i].position);
        high = glm::max(high, batch.vertices()[i].position);
        EXPECT_EQ(batch.vertices()[i].color, glm::vec4(1, 0, 0, 1));
    }
    // Canvas units are halved here: 200 x 100 become 100 x 50 px. The full bar would span x from
    // 220 to 320, so half of it ends at 270.
    EXPECT_EQ(low, glm::vec3(220, 455, 0));
    EXPECT_EQ(high, glm::vec3(270, 505, 0));
    // The label: four glyphs, textured with the font's glyph image, above the bar.
    const auto& textRun = batch.runs()[1];
    EXPECT_EQ(textRun.texture, &label->font()->image());
    // The text has five characters, but the space paints no quad.
    EXPECT_EQ(textRun.count, 4u * 6);
    // The label sits 400 units above the centre, which is 200 px, so its middle is at y = 480 +
    // 200 = 680.
    EXPECT_GT(batch.vertices()[textRun.first].position.y, 600);
}

TEST_F(CanvasPainterTest, EachCanvasPaintsInItsOwnPass) {
    Image("square", canvas, {0, 0}, {100, 100});
    auto* eye = world.CreateObject("camera");
    auto* camera = eye->AddComponent<Engine::Camera>();
    auto* other = world.CreateObject("other")->AddComponent<Engine::Camera>();
    // An empty mask lets no layer through, so this camera sees nothing even of a canvas in world
    // space.
    other->cullingMask({0});
    struct Case {
        Engine::Canvas::RenderMode mode;
        bool withCamera;
        bool overlay, ownCamera, otherCamera;  // painted in which pass
    };
    using Mode = Engine::Canvas::RenderMode;
    // A canvas in camera mode without a camera is painted like an overlay, as the second row
    // shows.
    const Case cases[] = {
        {Mode::ScreenSpaceOverlay, true, true, false, false},
        {Mode::ScreenSpaceCamera, false, true, false, false},
        {Mode::ScreenSpaceCamera, true, false, true, false},
        {Mode::WorldSpace, true, false, true, false},  // the other camera culls its layer
    };
    for (const Case& c : cases) {
        canvas->renderMode(c.mode);
        // Set for each row, because all rows reuse one canvas and the camera would otherwise carry
        // over.
        canvas->worldCamera(c.withCamera ? camera : nullptr);
        const std::string what = std::to_string(int(c.mode)) + "/" + std::to_string(c.withCamera);
        EXPECT_EQ(!Paint(nullptr).empty(), c.overlay) << what;
        EXPECT_EQ(!Paint(camera).empty(), c.ownCamera) << what;
        EXPECT_EQ(!Paint(other).empty(), c.otherCamera) << what;
    }
}

TEST_F(CanvasPainterTest, NestedCanvasesPaintOnceWithTheirRoot) {
    // Anchors from (0, 0) to (1, 1) with no extra size stretch the inner canvas over its parent.
    auto* inner = Widget("inner", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0})->sceneObject().AddComponent<Engine::Canvas>();
    Image("square", inner, {0, 0}, {100, 100});
    // Six vertices are one quad. If the inner canvas also painted by itself, there would be
    // twelve.
    EXPECT_EQ(Paint(nullptr).vertices().size(), 6u);
}

}  // namespace
