/*
 * Runs the debug window from two triggers, a key and a timed hold in a screen corner, both polled
 * in Update. Awake gathers the links that the other methods use, and those from the injector stay
 * null without one, so they are tested before use. Open and the Close button are a pair: one shows
 * the window and turns the interface event system off, the other undoes both.
 */
#include "game/debug/GameDebugWindow.h"

#include <imgui.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/IInjector.h"
#include "game/progression/ILevelLoader.h"
#include "game/progression/PlayerModel.h"

namespace Client::Debug {

namespace {
constexpr int ClickOrder = 100;
constexpr float TopSpace = 100;
}  // namespace

void GameDebugWindow::Awake() {
    _eventSystem = &world().System<Engine::EventSystem>();
    IInjector* injector = GetComponentInParent<IInjector>();
    if (!injector) return;
    _playerModel = injector->GetExternalLink<PlayerModel>();
    _levelLoader = injector->GetExternalLink<ILevelLoader>();
    _clickEvent = &injector->GetExternalEvent<Quarn::ClickEvent>();
}

void GameDebugWindow::OnEnable() {
    _show = false;
    _cornerHeldFor = 0;
    if (_clickEvent) _clickEvent->Add(Quarn::CustomEvent::Bind<&GameDebugWindow::OnClick>(this), ClickOrder);
}

void GameDebugWindow::OnDisable() {
    // The binding and the order are the same as those given to Add in OnEnable.
    if (_clickEvent) _clickEvent->Del(Quarn::CustomEvent::Bind<&GameDebugWindow::OnClick>(this), ClickOrder);
}

// No button of the game opens the window.
void GameDebugWindow::OnClick(Quarn::ClickEvent&, Quarn::CustomEvent::EventOptions&) {}

void GameDebugWindow::Update() {
    // Called even while the window is shown, so that lifting the finger still resets the hold
    // time.
    const bool corner = CornerHeld();
    if (!_show && (world().System<Engine::Input>().GetKeyDown(OpenKey) || corner)) Open();
}

bool GameDebugWindow::CornerHeld() {
    const Engine::Input& input = world().System<Engine::Input>();
    const glm::vec2 position = input.pointerPosition();
    // Pointer positions count from the bottom left.
    const bool inCorner = position.x <= CornerSize && position.y >= input.screenSize().y - CornerSize;
    if (!input.pointerHeld() || !inCorner) {
        _cornerHeldFor = 0;
        return false;
    }
    // True only in the frame that crosses the limit: with steps of 0.5, going from 1.5 to 2.0
    // opens the window, and from 2.0 to 2.5 does not. A finger still resting there after Close
    // therefore does not reopen it. Unscaled time keeps the hold counting while game time is
    // slowed or stopped.
    const float before = _cornerHeldFor;
    _cornerHeldFor += world().time().unscaledDeltaTime;
    return before < HoldSeconds && _cornerHeldFor >= HoldSeconds;
}

void GameDebugWindow::Open() {
    _show = true;
    _eventSystem->enabled(false);
}

void GameDebugWindow::OnGUI() {
    if (_show) _window.OnGui([this] { DrawGui(); });
}

void GameDebugWindow::DrawGui() {
    ImGui::Dummy({0, TopSpace});
    if (_window.Button("Open All Spells")) {
        for (int i = 0; _playerModel && i < Experience; ++i) {
            bool isOpenElement = false;
            _playerModel->AddSkillsExperience(isOpenElement);
        }
        // Reloading comes last, after all the points are granted.
        if (_levelLoader) _levelLoader->Reload();
    }
    if (_window.Button("Close")) {
        _show = false;
        _eventSystem->enabled(true);
    }
}

}  // namespace Client::Debug
