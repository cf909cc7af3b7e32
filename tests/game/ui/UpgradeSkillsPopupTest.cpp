/*
 * Drives the skill upgrade popup through its controller in a small lobby built from JSON. The
 * fixture saves a level for three elements, loads them into the model, links wallet, model and
 * view, and then attaches the screen, which fills the popup before the constructor returns. A
 * click on a slot's button travels as a ClickSlotEvent over the channel of the root's SharedObject
 * and ends in a payment from the wallet and new labels on the slot. The tests read the outcome
 * from the wallet and the scene objects.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/PointerHandlers.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/JsonFields.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/progression/Money.h"
#include "game/progression/PlayerModel.h"
#include "game/ui/PlayerElementsUpgradePopup.h"
#include "game/ui/UiTypes.h"
#include "game/ui/UpgradeSkillsPopup.h"
#include "support/TempFolder.h"

namespace {

using Quarn::ClickSlotEvent;
using Quarn::CustomEvent::EventOptions;

// One slot in the authored child order: level label, Rv button, priced
// button (cost label inside, sends the slot's click), icon.
constexpr const char* kSlot = R"({"objects": [{"name": "Slot", "id": "slot", "children": [
    {"name": "Level", "components": [{"type": "Engine::Text"}]},
    {"name": "Rv"},
    {"name": "Buy",
     "components": [{"type": "Quarn::ClickSlotAction", "_name": "skill-slot.upgrade", "_indexedTransform": {"ref": "slot"}}],
     "children": [{"name": "Cost", "components": [{"type": "Engine::Text", "text": "-"}]}]},
    {"name": "Icon", "components": [{"type": "Engine::ImageWidget"}]}]}]})";

// The lobby screen: the injector, the hidden view and its controller.
constexpr const char* kLobby = R"({"objects": [{"name": "Lobby", "components": [{"type": "SharedObject"}], "children": [
    {"name": "Popup", "active": false, "components": [{"type": "Client::Ui::PlayerElementsUpgradePopup"}],
     "children": [{"name": "Content"}]},
    {"name": "Controller", "components": [{"type": "Client::Ui::UpgradeSkillsPopup"}]}]}]})";

// levelIndex counts from 0 while the label counts from 1: index 2 shows as LVL 3, and its next
// level costs 100 + 50 * 2 = 200.
struct Element {
    int costStart, costStep, maxLevel, experienceForOpen, levelIndex;
};

// Elements A (cost 100 + 50 per level, five levels, at level index 2), B
// (one level only) and C (not open yet); the wallet and the model are
// registered the way start-up registers them.
struct Lobby {
    Engine::World world;
    TempFolder folder;
    Engine::PreferenceStore store{folder / "prefs.json"};
    Client::Money money;
    Client::PlayerModel model;
    std::vector<std::unique_ptr<Client::SkillConfig>> configs;
    Engine::Sprite icons[3];
    std::vector<std::unique_ptr<Engine::SceneObject>> slotTemplate;
    Engine::SceneObject* root = nullptr;

    explicit Lobby(int wallet) : money(wallet) {
        Engine::RegisterUiTypes();
        Quarn::RegisterFrameworkTypes();
        Client::Ui::RegisterUiTypes();
        // The links are static and outlast a fixture, so those of an earlier test are dropped
        // before this one adds its own.
        Quarn::SceneLinkRegistrator::ClearForTests();

        std::vector<Engine::Ref<Client::SkillConfig>> refs;
        for (const Element& e : {Element{100, 50, 5, 0, 2}, Element{10, 10, 1, 0, 0}, Element{10, 10, 3, 3, 0}}) {
            auto config = std::make_unique<Client::SkillConfig>();
            config->costStart = e.costStart;
            config->costStep = e.costStep;
            config->maxLevel = e.maxLevel;
            config->experienceForOpen = e.experienceForOpen;
            // configs does not hold this element yet, so its size is the element's index: the
            // first one gets skill-0 and icons[0].
            config->saveKey = "skill-" + std::to_string(configs.size());
            config->sprite = &icons[configs.size()];
            store.SetString(config->saveKey, "{\"_levelIndex\":" + std::to_string(e.levelIndex) + "}");
            // Taken before the move below empties config; the object itself stays put when the
            // vector of unique_ptrs grows.
            refs.emplace_back(config.get());
            configs.push_back(std::move(config));
        }
        model.Init();
        model.LoadElements(refs, store);

        Engine::Content& content = world.System<Engine::Content>();
        slotTemplate = content.ReadSceneJson(nlohmann::json::parse(kSlot), "slot");
        auto lobby = content.ReadSceneJson(nlohmann::json::parse(kLobby), "lobby");
        auto* popup = lobby[0]->Find("Popup")->GetComponent<Client::Ui::PlayerElementsUpgradePopup>();
        Engine::JsonReadContext context;
        // The slot template was read separately from the lobby, so the popup's two fields are
        // filled here, with both ids mapped by hand.
        context.ids = {{"slot", slotTemplate[0].get()}, {"content", lobby[0]->Find("Popup/Content")}};
        Engine::ReadObjectFields(*popup, {{"_slotTemplate", {{"ref", "slot"}}}, {"_content", {{"ref", "content"}}}},
                                 context, "");
        // The links go in before Attach, because the popup is opened during it, without any frame
        // having run.
        Quarn::SceneLinkRegistrator::AddLink(&money);
        Quarn::SceneLinkRegistrator::AddLink(&model);
        Quarn::SceneLinkRegistrator::AddLink(popup);
        root = world.Attach(std::move(lobby[0]));
    }
    // Two of the links point at this fixture's own money and model, so they are dropped before
    // those members are destroyed.
    ~Lobby() { Quarn::SceneLinkRegistrator::ClearForTests(); }

    Engine::SceneObject& Slot(int i) const { return *root->Find("Popup/Content")->child(i); }
    std::string Text(int slot, const std::string& path) const {
        return Slot(slot).Find(path)->GetComponent<Engine::Text>()->text();
    }
    bool BuyShown(int slot) const { return Slot(slot).Find("Buy")->activeSelf(); }
    bool RvShown(int slot) const { return Slot(slot).Find("Rv")->activeSelf(); }
    // Goes through the button's ClickSlotAction, which sends the event named skill-slot.upgrade,
    // so the authored wiring is tested along with the controller.
    void ClickBuy(int slot) { Engine::SendClick(*Slot(slot).Find("Buy")); }
};

TEST(UpgradeSkillsPopupTest, ShowsOneSlotPerOpenElementWithLevelCostAndButton) {
    Lobby lobby(0);
    EXPECT_TRUE(lobby.root->Find("Popup")->activeSelf());
    // Element C needs an experience of 3 and gets no slot, which leaves A and B.
    ASSERT_EQ(lobby.root->Find("Popup/Content")->childCount(), 2);

    EXPECT_EQ(lobby.Text(0, "Level"), "LVL 3");
    EXPECT_EQ(lobby.Text(0, "Buy/Cost"), "200");
    EXPECT_TRUE(lobby.BuyShown(0));
    EXPECT_FALSE(lobby.RvShown(0));
    EXPECT_EQ(lobby.Slot(0).Find("Icon")->GetComponent<Engine::ImageWidget>()->sprite(), &lobby.icons[0]);

    // At its only level from the start: no button, the cost left as authored.
    EXPECT_EQ(lobby.Text(1, "Level"), "LVL 1");
    EXPECT_FALSE(lobby.BuyShown(1));
    EXPECT_FALSE(lobby.RvShown(1));
    EXPECT_EQ(lobby.Text(1, "Buy/Cost"), "-");
    EXPECT_EQ(lobby.Slot(1).Find("Icon")->GetComponent<Engine::ImageWidget>()->sprite(), &lobby.icons[1]);
}

// Slot 0 starts at LVL 3, and its next two levels cost 200 and 250. A wallet of 450 pays for both
// and ends at 0; 10000 ends at 9550, as the third click finds LVL 5 reached and takes nothing. The
// cost label still reads 250 there, the last price paid, behind the hidden button.
TEST(UpgradeSkillsPopupTest, BuyingALevelPaysWithTheWalletWhenItCan) {
    struct Case {
        const char* what;
        int wallet, slot, clicks;
        int left;
        const char *level, *cost;
        bool buyShown;
    } cases[] = {
        {"exactly enough", 200, 0, 1, 0, "LVL 4", "250", true},
        {"one coin short", 199, 0, 1, 199, "LVL 3", "200", true},
        {"up to the last level", 450, 0, 2, 0, "LVL 5", "250", false},
        {"past the last level", 10000, 0, 3, 9550, "LVL 5", "250", false},
        {"at its only level", 1000, 1, 1, 1000, "LVL 1", "-", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lobby lobby(c.wallet);
        for (int i = 0; i < c.clicks; ++i) lobby.ClickBuy(c.slot);
        EXPECT_EQ(lobby.money.amount(), c.left);
        EXPECT_EQ(lobby.Text(c.slot, "Level"), c.level);
        EXPECT_EQ(lobby.Text(c.slot, "Buy/Cost"), c.cost);
        EXPECT_EQ(lobby.BuyShown(c.slot), c.buyShown);
        EXPECT_FALSE(lobby.RvShown(c.slot));
    }
}

struct LaterHandler {
    std::vector<std::string> seen;
    void OnSlot(ClickSlotEvent& e, EventOptions&) { seen.push_back(e.name); }
};

TEST(UpgradeSkillsPopupTest, OtherClicksAreIgnoredAndLaterHandlersStillHearEveryClick) {
    Lobby lobby(1000);
    auto& channel = lobby.root->GetComponent<SharedObject>()->GetExternalEvent<ClickSlotEvent>();
    LaterHandler later;
    channel.Add(Quarn::CustomEvent::Bind<&LaterHandler::OnSlot>(&later), 200);
    // The wallet could pay the 200 for slot 0, so an unchanged amount shows that the event's name
    // alone kept it from buying.
    channel.Invoke({"skill-slot.rv", 0});
    EXPECT_EQ(lobby.money.amount(), 1000);
    lobby.ClickBuy(0);
    EXPECT_EQ(lobby.money.amount(), 800);
    EXPECT_EQ(later.seen, (std::vector<std::string>{"skill-slot.rv", "skill-slot.upgrade"}));
    // The binding holds a pointer to the local variable, which is destroyed before lobby, so it
    // leaves the channel first. Del gets the same binding and the same 200 as Add.
    channel.Del(Quarn::CustomEvent::Bind<&LaterHandler::OnSlot>(&later), 200);
}

TEST(UpgradeSkillsPopupTest, DisablingHidesTheViewAndStopsBuying) {
    Lobby lobby(1000);
    auto* controller = lobby.root->Find("Controller")->GetComponent<Client::Ui::UpgradeSkillsPopup>();
    controller->enabled(false);
    EXPECT_FALSE(lobby.root->Find("Popup")->activeSelf());
    // Sent straight to the channel, past the hidden button, so that the unchanged wallet shows the
    // controller itself no longer reacts.
    lobby.root->GetComponent<SharedObject>()->GetExternalEvent<ClickSlotEvent>().Invoke({"skill-slot.upgrade", 0});
    EXPECT_EQ(lobby.money.amount(), 1000);
}

TEST(UpgradeSkillsPopupTest, TheScreenGoesAwayWithItsViewInside) {
    Lobby lobby(1000);
    lobby.world.Destroy(lobby.root);
    // The lookup waits for one frame, so the test does not depend on whether Destroy removes the
    // object at once or later in the frame.
    lobby.world.Frame(0.02f);
    EXPECT_EQ(lobby.world.Find("Lobby"), nullptr);
}

}  // namespace
