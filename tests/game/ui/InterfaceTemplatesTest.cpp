/*
 * Runs the real interface templates as a player would meet them, on a small and a large screen:
 * the win screen sends its reward coins to the wallet and takes a tap on its button, and the
 * upgrade popup shows ten slots and sells one. Templates are copied without being live, given
 * their camera and links, and only then attached. After that each screen size is applied through a
 * world frame, positions are converted to pixels for checking, and taps go through the input
 * system.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/framework/ClickEvent.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/progression/Money.h"
#include "game/progression/PlayerModel.h"
#include "game/ui/CoinPartilces.h"
#include "game/ui/PlayerElementsUpgradePopup.h"
#include "game/ui/UiTypes.h"
#include "game/ui/WinScreen.h"
#include "support/TempFolder.h"

namespace {

using Quarn::CustomEvent::EventOptions;

// Fifty frames make a second, so the frame counts in the tests can be read as time.
constexpr float kFrame = 0.02f;
// Both have the same 9:16 shape. The interface camera shows 1920 units from bottom to top, so a
// unit is half a pixel on the first screen and one pixel on the second.
const glm::vec2 kScreens[] = {{540, 960}, {1080, 1920}};

// The authored templates under the interface camera the level scenes use:
// orthographic, 960 units up and down, looking at the z = 0 plane, where
// camera-space screens and the coin layer meet.
struct InterfaceTemplatesTest : ::testing::Test {
    Engine::World world;
    Engine::Content& content = world.System<Engine::Content>();
    Engine::Camera* uiCamera = nullptr;
    Client::Money money;

    InterfaceTemplatesTest() {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        Quarn::RegisterFrameworkTypes();
        Client::Ui::RegisterUiTypes();
        Quarn::SceneLinkRegistrator::ClearForTests();
        // Done before a template copy is attached, so the wallet is already registered when the
        // coin layer wakes.
        Quarn::SceneLinkRegistrator::AddLink(&money);
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        Engine::SceneObject* eye = world.CreateObject("Interface Camera");
        eye->transform().position({0, 0, -100});
        uiCamera = eye->AddComponent<Engine::Camera>();
        uiCamera->orthographic(true);
        uiCamera->orthographicSize(960);
        uiCamera->isInterface(true);
    }
    ~InterfaceTemplatesTest() override { Quarn::SceneLinkRegistrator::ClearForTests(); }

    // A copy that is not live yet, so that links can be registered before it wakes.
    std::unique_ptr<Engine::SceneObject> Copy(const std::string& path) {
        return world.Clone(*content.LoadTemplate(path));
    }
    void Screen(const glm::vec2& size) {
        world.System<Engine::Input>().screenSize(size);
        // The frame lets the canvases lay themselves out for the new size; positions read before
        // it would belong to the old one.
        world.Frame(kFrame);
    }
    void Tap(const glm::vec2& at) {
        Engine::Input& input = world.System<Engine::Input>();
        // The press and the release each get an input frame and a world frame of their own, so
        // widgets see them one after the other. The last BeginFrame closes the release, so it does
        // not carry over into frames run later.
        input.BeginFrame();
        input.PointerDown(at);
        world.Frame(kFrame);
        input.BeginFrame();
        input.PointerUp(at);
        world.Frame(kFrame);
        input.BeginFrame();
    }
    // A widget's rectangle on the screen: min and max corner in pixels.
    std::pair<glm::vec2, glm::vec2> OnScreen(Engine::SceneObject& widget) {
        // Takes a widget anywhere below a canvas; the root canvas does the conversion because it
        // knows the camera.
        const Engine::Canvas& canvas = *Engine::Canvas::RootOf(widget);
        const auto corners = widget.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return {*canvas.WorldToScreen(corners[0]), *canvas.WorldToScreen(corners[2])};
    }
    // For things that are not laid out as widgets, such as the coins and the wallet target.
    glm::vec2 ScreenOf(const glm::vec3& world) { return glm::vec2(uiCamera->WorldToScreenPoint(world)); }
    static bool Inside(const glm::vec2& p, const glm::vec2& screen) {
        return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
    }
};

// Records the names of clicks in order. The channel is bound to its address, so it has to be taken
// off before it goes out of scope.
struct Clicks {
    std::vector<std::string> names;
    void OnClick(Quarn::ClickEvent& e, EventOptions&) { names.push_back(e.name); }
};

TEST_F(InterfaceTemplatesTest, TheWinScreensRewardFliesIntoTheWalletAndItsNextButtonTaps) {
    auto copy = Copy("templates/ui/win-screen.json");
    // Set while the copy is not yet live, so the canvas has its camera when it wakes.
    copy->GetComponent<Engine::Canvas>()->worldCamera(uiCamera);
    Engine::SceneObject* screenObject = world.Attach(std::move(copy));
    auto* win = screenObject->GetComponent<Client::Ui::WinScreen>();
    Engine::SceneObject* coinLayer = world.Attach(Copy("templates/ui/coin-layer.json"));
    auto* coins = coinLayer->GetComponent<Client::Ui::CoinPartilces>();
    Clicks clicks;
    auto& channel = screenObject->GetComponent<SharedObject>()->GetExternalEvent<Quarn::ClickEvent>();
    channel.Add(Quarn::CustomEvent::Bind<&Clicks::OnClick>(&clicks), 100);

    // The coin layer paints over the screens, in the interface camera's pass only.
    EXPECT_GT(coinLayer->GetComponent<Engine::Canvas>()->sortingOrder(),
              screenObject->GetComponent<Engine::Canvas>()->sortingOrder());
    EXPECT_EQ(coinLayer->layer(), world.project().NameToLayer("UI"));

    // The total the wallet should reach, 100 after the first screen and 200 after the second. It
    // hides the fixture's wallet of the same name, hence `this->money` below.
    int money = 0;
    for (const glm::vec2 screen : kScreens) {
        SCOPED_TRACE(screen.x);
        // State, bar and reward text are set again for each size, so the second round does not
        // depend on what the tap in the first one left behind.
        screenObject->SetActive(true);
        win->SetState(0);
        win->PlayProgressBar(0, 0.5f);
        win->SetRewardText("100");
        Screen(screen);

        for (const char* part : {"Panel", "Panel/Next", "Panel/Reward/RewardLabel", "Panel/Progress/Bar"}) {
            const auto [lo, hi] = OnScreen(*screenObject->Find(part));
            EXPECT_TRUE(Inside(lo, screen) && Inside(hi, screen)) << part;
        }
        // A button a thumb finds: about a twelfth of the screen's height.
        const auto [lo, hi] = OnScreen(*screenObject->Find("Panel/Next"));
        // Looser than a twelfth to leave some room: on the 960 screen a twelfth is 80 pixels,
        // while the limit is about 69.
        EXPECT_GT(hi.y - lo.y, screen.y / 14);

        // Coins leave from where the reward coin shows on the screen and
        // head for the wallet in the top right corner.
        coins->Play(Client::Ui::CoinPartilces::Space::CameraCanvas, win->GetRewardPoint(), 100, 8, 0);
        const auto [coinLo, coinHi] = OnScreen(*screenObject->Find("Panel/Reward/Coin"));
        // Child 0 is the wallet target, so child 1 is the first coin. The scatter of 0.5 units is
        // scaled to pixels: 0.25 on the 960 screen, 0.5 on the 1920 one.
        EXPECT_LE(glm::distance(ScreenOf(coinLayer->child(1)->transform().position()), (coinLo + coinHi) * 0.5f),
                  0.5f * screen.y / 1920 + 1e-3f);
        const glm::vec2 wallet = ScreenOf(coinLayer->Find("WalletTarget")->transform().position());
        EXPECT_TRUE(Inside(wallet, screen));
        EXPECT_GT(wallet.x, screen.x * 0.75f);
        EXPECT_GT(wallet.y, screen.y * 0.85f);
        // Half a second in, the first coin is still under way and must not have strayed off the
        // screen.
        for (int i = 0; i < 25; ++i) world.Frame(kFrame);
        EXPECT_TRUE(Inside(ScreenOf(coinLayer->child(1)->transform().position()), screen));
        // Brings the time since launch to 1.5 s, by when the eight coins must have landed.
        for (int i = 0; i < 50; ++i) world.Frame(kFrame);
        // The expectation evaluates its arguments once, so the running total grows by exactly 100
        // per screen.
        EXPECT_EQ(this->money.amount(), money += 100);
        EXPECT_EQ(coinLayer->childCount(), 1);  // only the wallet target is left

        Tap(Engine::FindTapTarget(world, "win.next"));
        EXPECT_EQ(clicks.names.back(), "win.next");
    }
    // One click per screen size; a tap counted twice would show here.
    EXPECT_EQ(clicks.names.size(), 2u);
    const Engine::Text* percent = screenObject->Find("Panel/Progress/Bar/Percent")->GetComponent<Engine::Text>();
    // The bar was played from 0 to 0.5.
    EXPECT_EQ(percent->text(), "50%");
    // Must match the Add above in both handler and priority. `clicks` ends with this test body
    // while the world lives on in the fixture.
    channel.Del(Quarn::CustomEvent::Bind<&Clicks::OnClick>(&clicks), 100);
}

// The lobby screen's canvas with the popup inside, ten open elements
// (the most there are) costing 10, 20, 30, ... at level index 0.
TEST_F(InterfaceTemplatesTest, TheUpgradeRowHoldsTenSlotsOnScreenAndEachBuysItsOwnElement) {
    // Saved levels go to a temporary folder, so the test neither reads nor leaves progress
    // elsewhere.
    TempFolder folder;
    Engine::PreferenceStore store{folder / "prefs.json"};
    // Owns the configurations, while `refs` merely points at them. Each sits in its own
    // allocation, so the pointers stay good while this vector grows.
    std::vector<std::unique_ptr<Client::SkillConfig>> configs;
    std::vector<Engine::Ref<Client::SkillConfig>> refs;
    for (int i = 0; i < 10; ++i) {
        auto config = std::make_unique<Client::SkillConfig>();
        config->costStart = 10 * (i + 1);
        // Zero experience needed, so the element is open from the start and gets a slot.
        config->experienceForOpen = 0;
        config->saveKey = "skill-" + std::to_string(i);
        refs.emplace_back(config.get());
        configs.push_back(std::move(config));
    }
    Client::PlayerModel model;
    model.Init();
    model.LoadElements(refs, store);
    Quarn::SceneLinkRegistrator::AddLink(&model);
    money.amount(1000);

    Engine::SceneObject* lobby = world.CreateObject("LobbyScreen");
    lobby->AddComponent<Engine::RectTransform>();
    auto* canvas = lobby->AddComponent<Engine::Canvas>();
    canvas->renderMode(Engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(uiCamera);
    auto popup = Copy("templates/ui/upgrade-popup.json");
    // The popup component sits on the "View" child and is registered while the copy is still
    // asleep.
    Quarn::SceneLinkRegistrator::AddLink(popup->Find("View")->GetComponent<Client::Ui::PlayerElementsUpgradePopup>());
    // `popup` is empty after the move, so the tree is reached through `root` from here on.
    Engine::SceneObject* root = world.Attach(std::move(popup), &lobby->transform());
    Engine::SceneObject& row = *root->Find("View/Content");
    ASSERT_EQ(row.childCount(), 10);

    for (const glm::vec2 screen : kScreens) {
        SCOPED_TRACE(screen.x);
        Screen(screen);
        // Right edge of the previous slot; starting at 0 makes the left edge of the screen the
        // first bound.
        float right = 0;
        for (int i = 0; i < 10; ++i) {
            const auto [lo, hi] = OnScreen(*row.child(i));
            EXPECT_TRUE(Inside(lo, screen) && Inside(hi, screen)) << i;
            EXPECT_GE(lo.x, right - 1e-3f) << i;  // left to right, apart
            right = hi.x;
        }
    }
    // Tapping the third slot's priced button buys the third element.
    const auto [lo, hi] = OnScreen(*row.child(2)->Find("Buy"));
    Tap((lo + hi) * 0.5f);
    // The third element starts at 10 * 3 = 30, so 1000 - 30 leaves 970. The label counts from 1,
    // so level index 1 reads "LVL 2", and the button moves on to the next price, 40.
    EXPECT_EQ(money.amount(), 970);
    EXPECT_EQ(model.GetSkill(2).levelIndex(), 1);
    EXPECT_EQ(row.child(2)->Find("Level")->GetComponent<Engine::Text>()->text(), "LVL 2");
    EXPECT_EQ(row.child(2)->Find("Buy/Cost")->GetComponent<Engine::Text>()->text(), "40");
}

}  // namespace
