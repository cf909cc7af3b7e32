#include "WeaponFixture.h"
#include "engine/data/Content.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/UiTypes.h"
#include "game/player/EyeFxBehaviour.h"
#include "game/player/WeaponPopup.h"
#include "game/props/FxService.h"
#include "game/ui/ElementChooseSlot.h"
#include "game/ui/PlayerElementsChoosePopup.h"
#include "game/ui/UiTypes.h"

namespace {

using Client::Ui::ElementChooseSlot;
using Client::Ui::PlayerElementsChoosePopup;
using TestSupport::AuthoredField;

// The weapon fixture with the authored element strip (hidden, as a level
// holds it) and an effect service whose interface effects are the eyes of
// fire, ice and lightning, both registered as shared objects. The player's
// chooser and eye effect are woken but not yet on.
struct WeaponPopupTest : WeaponFixture {
    WeaponPopupTest() {
        Engine::RegisterRenderTypes();
        Engine::RegisterUiTypes();
        Client::Ui::RegisterUiTypes();
        auto& content = world.System<Engine::Content>();
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        strip = world.Instantiate(*content.LoadTemplate("templates/ui/element-strip.json"));
        chooser = strip->GetComponent<PlayerElementsChoosePopup>();
        Quarn::SceneLinkRegistrator::AddLink(chooser);

        auto fx = world.CreateDetached("Fx");
        auto eyes = world.CreateDetached("UiFx");
        for (const char* name : {"eye-fire", "eye-ice", "eye-lightning"}) {
            auto eye = world.CreateDetached(name);
            eye->AddComponent<Engine::ParticleSystem>()->settings().playOnAwake = false;
            eyes->AddChild(std::move(eye));
        }
        Engine::SceneObject* collection = fx->AddChild(std::move(eyes));
        auto* fxService = fx->AddComponent<Client::Services::FxService>();
        AuthoredField<Engine::Ref<Engine::SceneObject>>(*fxService, "_uiFxCollection") = collection;
        this->fx = world.Attach(std::move(fx));
        Quarn::SceneLinkRegistrator::AddLink(fxService);
    }

    // What the player does when it is enabled with these elements.
    void EnablePlayer(std::initializer_list<const char*> elements) {
        for (const char* name : elements) AddElement(name);
        popup.Awake(*injector);
        eyeFx.Awake(*injector);
        eyeFx.enabled(true);
    }
    // One frame, with the player's order of work after its state update.
    void Frame() {
        world.Frame(0.02f);
        popup.Run();
        eyeFx.Run();
    }
    Engine::ParticleSystem& eye(const std::string& name) {
        return *fx->Find("UiFx/" + name)->GetComponent<Engine::ParticleSystem>();
    }
    Client::Ui::ScrollView2& view() { return *chooser->scrollView(); }
    ElementChooseSlot& slot(int i) {
        return *view().GetCellTransform(i)->sceneObject().GetComponent<ElementChooseSlot>();
    }

    Engine::SceneObject* strip = nullptr;
    PlayerElementsChoosePopup* chooser = nullptr;
    Engine::SceneObject* fx = nullptr;
    Client::Players::WeaponPopup popup;
    Client::Players::EyeFxBehaviour eyeFx;
};

TEST_F(WeaponPopupTest, OneElementShowsOneSlotAndItsFirstFramePicksAndPlaysItOnce) {
    EnablePlayer({"fire"});
    EXPECT_FALSE(strip->activeSelf());
    Frame();
    EXPECT_EQ(container.currentWeapon(), -1);  // the lobby: no weapon yet

    popup.enabled(true);
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(view().cellsCount(), 1);
    Frame();
    EXPECT_EQ(container.currentWeapon(), 0);
    EXPECT_TRUE(weapon(0).activeSelf());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(eye("eye-fire").isPlaying());

    eye("eye-fire").Stop();
    Frame();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_FALSE(eye("eye-fire").isPlaying());
}

TEST_F(WeaponPopupTest, TheChooserShowsEachWeaponsIconAndItsRestingCellIsTheCurrentWeapon) {
    EnablePlayer({"fire", "ice", "lightning"});
    popup.enabled(true);
    ASSERT_EQ(view().cellsCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AuthoredField<Engine::Ref<Engine::ImageWidget>>(slot(i), "_iconImage")->sprite(), icons[i].get());
    Frame();

    view().MoveRight();
    Frame();
    EXPECT_EQ(container.currentWeapon(), 1);
    EXPECT_FALSE(weapon(0).activeSelf());
    EXPECT_TRUE(weapon(1).activeSelf());
    EXPECT_TRUE(eye("eye-ice").isPlaying());
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].id, 1);

    // Dying or finishing hides the chooser; the element stays current.
    popup.enabled(false);
    EXPECT_FALSE(strip->activeSelf());
    EXPECT_TRUE(weapon(1).activeSelf());
    EXPECT_EQ(container.currentWeapon(), 1);
}

}  // namespace
