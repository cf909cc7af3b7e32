/*
 * Drives a level's flow from the lobby through the run to a win or a fail, and checks which state
 * object is active, which screens show and what is paid, granted or loaded. Build registers the
 * shared objects and screens as links first and attaches the flow last, because the lobby looks
 * for them as soon as it wakes. Tests then steer with a press, held keys, the hostage flag or
 * named clicks, and run frames to let the effects happen. The wallet, shared data and model are
 * fixture members, so they outlive the scene objects that use them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Text.h"
#include "game/flow/CoinWidget.h"
#include "game/flow/Fail.h"
#include "game/flow/LevelLabel.h"
#include "game/flow/Lobby.h"
#include "game/flow/Run.h"
#include "game/flow/Win.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"
#include "game/player/Player.h"
#include "game/player/PointerInput.h"
#include "game/progression/IGameLevel.h"
#include "game/progression/ILevelLoader.h"
#include "game/progression/Money.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SharedData.h"
#include "game/ui/CoinParticlesCollector.h"
#include "game/ui/CoinPartilces.h"
#include "game/ui/WinScreen.h"
#include "support/AuthoredField.h"
#include "support/TempFolder.h"

namespace Client {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Quarn::SceneLinkRegistrator;
using TestSupport::AuthoredField;

constexpr float Dt = 1 / 60.0f;

// Counts what the flow asks of the level loop instead of loading scenes.
class LevelLoaderProbe : public Engine::Component, public ILevelLoader, public IGameLevel {
public:
    int counter = 0;
    int loadNextCalls = 0;
    int reloadCalls = 0;
    void LoadNext() override { ++loadNextCalls; }
    void Reload() override { ++reloadCalls; }
    int currentIndex() const override { return counter; }
    // One more than the index: counter 11 reads as number 12.
    int currentNumber() const override { return counter + 1; }
};

// A level's flow in code: the four state objects under one injector (only
// the lobby active), the three named screens, the win screen with its
// layouts and bar, a coin layer crediting the wallet, the pointer catcher,
// a player that stays in its first state (its object is inactive, so the
// run's win and fail come from the keys and the hostage flag here), and a
// skills model of three elements sharing experience 0, 3, 3.
class FlowStatesTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared before coinTemplate, whose initializer already needs a world. Members are destroyed
    // in reverse order, so the template also goes before the world does.
    Engine::World world;
    Money money;
    SharedData sharedData;
    PlayerModel model;
    // Held by pointer so that the addresses given to the model stay good while the vector grows. A
    // second Build in one test appends to the list, so indexes such as sprites[1] belong to the
    // first Build.
    std::vector<std::unique_ptr<SkillConfig>> configs;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;

    SceneObject* lobbyScreen = nullptr;
    SceneObject* gameScreen = nullptr;
    SceneObject* failScreen = nullptr;
    SceneObject* lobbyState = nullptr;
    SceneObject* runState = nullptr;
    SceneObject* winState = nullptr;
    SceneObject* failState = nullptr;
    Players::PointerInput* pointer = nullptr;
    LevelLoaderProbe* loader = nullptr;
    Ui::WinScreen* winScreen = nullptr;
    SceneObject* nextButton = nullptr;
    SceneObject* progressLayout = nullptr;
    SceneObject* allOpenLayout = nullptr;
    Engine::Text* rewardLabel = nullptr;
    Engine::Text* elementName = nullptr;
    Engine::ImageWidget* bar = nullptr;
    Engine::ImageWidget* icon = nullptr;
    Ui::CoinPartilces* coins = nullptr;
    std::unique_ptr<SceneObject> coinTemplate = world.CreateDetached("Coin");

    // The links are static and would otherwise carry over from an earlier test in the same
    // process.
    void SetUp() override { SceneLinkRegistrator::ClearForTests(); }
    void TearDown() override { Clear(); }
    void Clear() {
        while (!world.roots().empty()) world.DestroyImmediate(world.roots().back().get());
        // Cleared after the objects are gone, so their links are still registered while they are
        // being destroyed.
        SceneLinkRegistrator::ClearForTests();
    }

    // Takes the experience the player has before the level, then assembles everything in
    // dependency order. It may be called again in one test, but only after Clear.
    void Build(int experience) {
        // Each number is what the element needs on top of those before it: 0 points open the
        // fireball, 3 the ice as well, and 6 all three.
        const std::vector<std::pair<std::string, int>> elements = {{"fireball", 0}, {"ice", 3}, {"lightning", 3}};
        std::vector<Ref<SkillConfig>> refs;
        for (const auto& [name, share] : elements) {
            auto& config = *configs.emplace_back(std::make_unique<SkillConfig>());
            config.name(name);
            config.displayName = "The " + name;
            config.experienceForOpen = share;
            config.saveKey = "skill-" + name;
            config.sprite = sprites.emplace_back(std::make_unique<Engine::Sprite>()).get();
            refs.emplace_back(&config);
        }
        Engine::PreferenceStore store(folder / "prefs.json");
        // Set before Init and LoadElements, so the model is loaded with the starting experience
        // already in place.
        AuthoredField<int>(model, "_openElementExperience") = experience;
        model.Init();
        model.LoadElements(refs, store);

        loader = world.CreateObject("LevelLoop")->AddComponent<LevelLoaderProbe>();
        // These links have to exist before the flow is attached at the end of Build.
        SceneLinkRegistrator::AddLink(&money);
        SceneLinkRegistrator::AddLink(&model);
        SceneLinkRegistrator::AddLink(&sharedData);
        SceneLinkRegistrator::AddLink(loader);

        lobbyScreen = Screen("lobby-screen");
        gameScreen = Screen("game-screen");
        failScreen = Screen("fail-screen");
        BuildPointerAndPlayer();
        BuildWinScreen();
        BuildCoinLayer();

        // Built detached, so no state wakes before its references to the other states are filled
        // in.
        auto flow = world.CreateDetached("Flow");
        flow->AddComponent<SharedObject>();
        lobbyState = State(*flow, "Lobby", true);
        runState = State(*flow, "Run", false);
        winState = State(*flow, "Win", false);
        failState = State(*flow, "Fail", false);
        auto* lobby = lobbyState->AddComponent<Lobby>();
        AuthoredField<Ref<SceneObject>>(*lobby, "_runState") = runState;
        auto* run = runState->AddComponent<Client::Run>();
        AuthoredField<Ref<SceneObject>>(*run, "_winState") = winState;
        AuthoredField<Ref<SceneObject>>(*run, "_failState") = failState;
        winState->AddComponent<Win>();
        failState->AddComponent<Fail>();
        // The active lobby wakes inside this call and turns its screen on before any frame has
        // run, which is why the screens are made and registered earlier.
        world.Attach(std::move(flow));
    }

    SceneObject* Screen(const std::string& name) {
        SceneObject* screen = world.CreateObject(name);
        // Starts hidden, so a screen found active later was turned on by a state.
        screen->SetActive(false);
        SceneLinkRegistrator::AddNamedLink(name, screen);
        return screen;
    }
    static SceneObject* State(SceneObject& flow, const std::string& name, bool active) {
        SceneObject* state = flow.AddChild(std::make_unique<SceneObject>(flow.world(), name));
        // Set before the caller adds the state component, so run, win and fail do not start when
        // the tree is attached.
        state->SetActive(active);
        return state;
    }
    void BuildPointerAndPlayer() {
        pointer = world.CreateObject("PointerInput")->AddComponent<Players::PointerInput>();
        SceneLinkRegistrator::AddLink(pointer);
        SceneObject* player = world.CreateObject("Player");
        player->SetActive(false);
        SceneLinkRegistrator::AddLink(player->AddComponent<Players::Player>());
    }
    void BuildWinScreen() {
        SceneObject* root = world.CreateObject("WinScreen");
        // Kept inactive while the fields below are filled, so the win screen is not enabled with
        // empty references. The win state shows it later.
        root->SetActive(false);
        winScreen = root->AddComponent<Ui::WinScreen>();
        auto child = [&](const char* name) { return world.CreateObject(name, &root->transform()); };
        rewardLabel = child("Reward")->AddComponent<Engine::Text>();
        elementName = child("ElementName")->AddComponent<Engine::Text>();
        bar = child("Bar")->AddComponent<Engine::ImageWidget>();
        icon = child("Icon")->AddComponent<Engine::ImageWidget>();
        nextButton = child("Next");
        progressLayout = child("Progress");
        allOpenLayout = child("AllOpen");
        SceneObject* rewardPoint = child("RewardPoint");
        rewardPoint->transform().position({2, 3, 0});
        AuthoredField<Ref<Engine::Text>>(*winScreen, "rewardLabel") = rewardLabel;
        AuthoredField<Ref<Engine::Text>>(*winScreen, "_progressBarLabel") = child("Percent")->AddComponent<Engine::Text>();
        AuthoredField<Ref<Engine::ImageWidget>>(*winScreen, "_progressBarAmountImage") = bar;
        AuthoredField<Ref<Engine::ImageWidget>>(*winScreen, "_elementIconImage") = icon;
        AuthoredField<Ref<Engine::ImageWidget>>(*winScreen, "_elementIconBackgroundImage") =
            child("IconBackground")->AddComponent<Engine::ImageWidget>();
        AuthoredField<Ref<Engine::Text>>(*winScreen, "_elementNameLabel") = elementName;
        AuthoredField<Ref<Engine::Transform>>(*winScreen, "_rewardPoint") = &rewardPoint->transform();
        AuthoredField<Ref<SceneObject>>(*winScreen, "_nextButton") = nextButton;
        // The layout with the progress bar goes in _state1, and the one for when every element is
        // open in _state2.
        AuthoredField<Ref<SceneObject>>(*winScreen, "_state1") = progressLayout;
        AuthoredField<Ref<SceneObject>>(*winScreen, "_state2") = allOpenLayout;
        SceneLinkRegistrator::AddLink(winScreen);
    }
    void BuildCoinLayer() {
        // Detached until its templates, targets and curve are set. The target is an ordinary world
        // object and can be made meanwhile.
        auto layer = world.CreateDetached("Coins");
        auto* flights = layer->AddComponent<Ui::CoinPartilces>();
        layer->AddComponent<SharedObject>();
        layer->AddComponent<Ui::CoinParticlesCollector>();
        SceneObject* target = world.CreateObject("Wallet");
        target->transform().position({-4, 8, 0});
        AuthoredField<std::vector<Ref<SceneObject>>>(*flights, "_templates") = {coinTemplate.get()};
        AuthoredField<std::vector<Ref<Engine::Transform>>>(*flights, "_targetPositions") = {&target->transform()};
        AuthoredField<Engine::Curve>(*flights, "_moveCurve") = Engine::Curve::Linear();
        // Attach hands back the object now in the world, and the component on it is the same one
        // as flights.
        coins = world.Attach(std::move(layer))->GetComponent<Ui::CoinPartilces>();
        SceneLinkRegistrator::AddLink(coins);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(Dt);
    }
    // The argument's type picks the overload: Frames(3) runs three frames, while Frames(1.6f) runs
    // 1.6 seconds, or 96 frames. The added half rounds to the nearest frame, since the cast alone
    // would cut down. A plain double such as 1.6 would be ambiguous and not compile.
    void Frames(float seconds) { Frames(static_cast<int>(seconds / Dt + 0.5f)); }
    void Press() {
        // Goes straight to the catcher without any hit test; the frame after it lets the lobby act
        // on the press.
        pointer->OnPointerDown({});
        Frames(1);
    }
    void Tap(const std::string& name) {
        // Raised on the coin layer's SharedObject rather than the flow's, so the states hear it
        // only because external events reach across SharedObjects. No frame runs here: whatever a
        // test sees right after a tap happened inside Invoke.
        coins->GetComponent<SharedObject>()->GetExternalEvent<Quarn::ClickEvent>().Invoke({name});
    }
    // Which state objects are active, in the order lobby, run, win, fail.
    std::vector<bool> States() const {
        return {lobbyState->activeSelf(), runState->activeSelf(), winState->activeSelf(), failState->activeSelf()};
    }
};

TEST_F(FlowStatesTest, TheFirstPressLeavesTheLobbyForTheRun) {
    Build(0);
    EXPECT_TRUE(lobbyScreen->activeSelf());
    // Idle frames alone must not leave the lobby.
    Frames(3);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(sharedData.isRunState);

    Press();
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(lobbyScreen->activeSelf());
    EXPECT_TRUE(gameScreen->activeSelf());
    EXPECT_TRUE(sharedData.isRunState);
}

TEST_F(FlowStatesTest, TheRunEndsByKeysAndHostagesAndPrefersTheWin) {
    struct Case {
        std::vector<std::string> keys;
        bool deadHostage;
        bool wins;
    };
    const std::vector<Case> cases = {
        {{"F3"}, false, true},
        {{"F2"}, false, false},
        {{}, true, false},
        {{"F3"}, true, true},
        {{"F2", "F3"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys) + (c.deadHostage ? " dead hostage" : ""));
        // Each case needs a fresh flow, because a finished run does not go back to the lobby by
        // itself.
        Clear();
        Build(0);
        Press();
        Frames(2);
        ASSERT_TRUE(runState->activeSelf());
        // Keys go down only once the run is active.
        for (const std::string& key : c.keys) world.System<Engine::Input>().KeyDown(key);
        sharedData.isDeadHostage = c.deadHostage;
        Frames(1);
        // Exactly one of win and fail may be active. With F2 and F3 both down, or F3 and a dead
        // hostage, it is the win.
        EXPECT_EQ(States(), (std::vector<bool>{false, false, c.wins, !c.wins}));
        EXPECT_FALSE(gameScreen->activeSelf());
        EXPECT_FALSE(sharedData.isRunState);
        EXPECT_EQ(winScreen->sceneObject().activeSelf(), c.wins);
        EXPECT_EQ(failScreen->activeSelf(), !c.wins);
        // The input system belongs to the world, which Clear does not replace, so a key left down
        // would end the next case's run early. The hostage flag lives in the fixture and is reset
        // for the same reason.
        for (const std::string& key : c.keys) world.System<Engine::Input>().KeyUp(key);
        sharedData.isDeadHostage = false;
    }
}

// The developer keys are read by the run only: held in the lobby they do nothing.
TEST_F(FlowStatesTest, KeysHeldInTheLobbyDoNothing) {
    Build(0);
    world.System<Engine::Input>().KeyDown("F3");
    world.System<Engine::Input>().KeyDown("F2");
    Frames(2);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(FlowStatesTest, AWinThatOpensAnElementFillsTheBarNamesItAndPaysTheCoins) {
    Build(2);  // one point short of the second element
    // Opened before the win so that it catches the line written while the win state is being
    // enabled.
    Engine::Log::Capture log;
    Press();
    world.System<Engine::Input>().KeyDown("F3");
    Frames(1);
    world.System<Engine::Input>().KeyUp("F3");
    ASSERT_TRUE(winState->activeSelf());

    EXPECT_TRUE(progressLayout->activeSelf());
    EXPECT_FALSE(allOpenLayout->activeSelf());
    // The win grants one point: 2 + 1 = 3, which is just enough for the second element.
    EXPECT_EQ(model.openElementExperience(), 3);
    EXPECT_EQ(model.openSkillsCount(), 2);
    EXPECT_EQ(elementName->text(), "The ice");  // the element the bar filled towards
    EXPECT_EQ(icon->sprite(), sprites[1].get());
    EXPECT_TRUE(log.Contains("Win.OnEnable(open player-element-ice)"));
    EXPECT_EQ(rewardLabel->text(), "100");
    // 100 over 8 coins is 12.5 each, so the exact balance checked below shows that the split loses
    // nothing to rounding.
    EXPECT_EQ(coins->coinsMove().size(), 8u);
    // The bar starts from the share held before the win, 2 of 3, and the tolerance allows for the
    // little it may have moved in the first frame.
    EXPECT_NEAR(bar->fillAmount(), 2 / 3.0f, 0.02f);

    Frames(1.6f);
    // By now it has reached 3 of 3.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(money.amount(), 100);  // every coin has landed
    EXPECT_TRUE(coins->coinsMove().empty());
}

TEST_F(FlowStatesTest, AWinThatOpensNothingLogsNothing) {
    Build(0);
    Engine::Log::Capture log;
    Press();
    world.System<Engine::Input>().KeyDown("F3");
    Frames(1);
    EXPECT_EQ(model.openElementExperience(), 1);
    EXPECT_EQ(model.openSkillsCount(), 1);
    // The label names the element being filled towards, even though this win does not open it.
    EXPECT_EQ(elementName->text(), "The ice");
    EXPECT_FALSE(log.Contains("Win.OnEnable"));
    EXPECT_NEAR(bar->fillAmount(), 0.0f, 0.02f);
    Frames(1.6f);
    // One point of the three that the ice needs, up from 0 of 3.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1 / 3.0f);
}

TEST_F(FlowStatesTest, WithEveryElementOpenTheWinStillPaysButGrantsNoExperience) {
    Build(6);
    Engine::Log::Capture log;
    Press();
    world.System<Engine::Input>().KeyDown("F3");
    Frames(1);
    EXPECT_FALSE(progressLayout->activeSelf());
    EXPECT_TRUE(allOpenLayout->activeSelf());
    // 0 + 3 + 3 is already the full amount, so no point is added.
    EXPECT_EQ(model.openElementExperience(), 6);
    EXPECT_EQ(elementName->text(), "");
    EXPECT_FALSE(log.Contains("Win.OnEnable"));
    EXPECT_EQ(rewardLabel->text(), "100");
    Frames(1.3f);
    EXPECT_EQ(money.amount(), 100);
}

TEST_F(FlowStatesTest, NextLoadsTheNextLevelOneSecondAfterTheTap) {
    Build(0);
    Press();
    world.System<Engine::Input>().KeyDown("F3");
    Frames(1);
    world.System<Engine::Input>().KeyUp("F3");

    // Neither name is the win button's: one belongs to the fail screen and the other lacks its
    // last letter, so a prefix is not enough.
    Tap("fail.retry");
    Tap("win.nex");
    // Longer than the one-second delay, so a load started by either wrong tap would show up in the
    // counts.
    Frames(1.5f);
    EXPECT_TRUE(nextButton->activeSelf());
    EXPECT_EQ(loader->loadNextCalls + loader->reloadCalls, 0);

    Tap("win.next");
    // The button hides within the tap itself, before any frame of the delay has run.
    EXPECT_FALSE(nextButton->activeSelf());
    // The two waits bracket the delay of 60 frames: nothing after 54, and one load after 66.
    Frames(0.9f);
    EXPECT_EQ(loader->loadNextCalls, 0);
    Frames(0.2f);
    EXPECT_EQ(loader->loadNextCalls, 1);
    EXPECT_EQ(loader->reloadCalls, 0);
    EXPECT_EQ(model.openElementExperience(), 1);  // granted once, whatever was tapped
}

TEST_F(FlowStatesTest, RetryReloadsAtOnceAndNothingElse) {
    Build(0);
    Press();
    world.System<Engine::Input>().KeyDown("F2");
    Frames(1);
    ASSERT_TRUE(failState->activeSelf());

    // The fail state ignores the win button's name, and a capital letter is enough to make its own
    // name not match.
    Tap("win.next");
    Tap("Fail.retry");
    EXPECT_EQ(loader->loadNextCalls + loader->reloadCalls, 0);
    Tap("fail.retry");
    // Checked with no frame in between: unlike the next button, retry has no delay.
    EXPECT_EQ(loader->reloadCalls, 1);
    EXPECT_EQ(loader->loadNextCalls, 0);
    // A lost level gives neither experience nor coins.
    EXPECT_EQ(model.openElementExperience(), 0);
    EXPECT_EQ(money.amount(), 0);
}

TEST_F(FlowStatesTest, TheLevelLabelShowsTheUnwrappedNumber) {
    Build(0);
    loader->counter = 11;
    SceneObject* object = world.CreateObject("LevelLabel");
    // Inactive until the label is assigned. Turning it on then writes the text at once, with no
    // frame needed.
    object->SetActive(false);
    object->AddComponent<SharedObject>();
    auto* text = object->AddComponent<Engine::Text>();
    AuthoredField<Ref<Engine::Text>>(*object->AddComponent<LevelLabel>(), "_label") = text;
    object->SetActive(true);
    EXPECT_EQ(text->text(), "LEVEL 12");
}

TEST_F(FlowStatesTest, TheWalletLabelFollowsTheBalanceAndRewritesWhenEnabled) {
    Build(0);
    money.amount(40);
    SceneObject* object = world.CreateObject("Wallet");
    object->SetActive(false);
    object->AddComponent<SharedObject>();
    auto* text = object->AddComponent<Engine::Text>();
    AuthoredField<Ref<Engine::Text>>(*object->AddComponent<CoinWidget>(), "_label") = text;
    object->SetActive(true);
    // This label is read after a frame, unlike the level label, which is written on activation.
    Frames(1);
    EXPECT_EQ(text->text(), "40");

    money.Add(25);
    Frames(1);
    EXPECT_EQ(text->text(), "65");

    // Put in behind the widget's back, so any write by the widget would replace it and be noticed.
    text->text("stale");
    Frames(1);
    EXPECT_EQ(text->text(), "stale");  // unchanged balance: no write
    // Switching off and on makes the widget write again although the balance is still 65.
    object->SetActive(false);
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(text->text(), "65");
}

}  // namespace
}  // namespace Client
