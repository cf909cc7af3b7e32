#pragma once
#include "engine/core/Component.h"
#include "game/debug/SampleGuiWindow.h"
#include "game/framework/ClickEvent.h"
#include "game/framework/OrderableEvent.h"

namespace Engine {
class EventSystem;
}

namespace Client {
class ILevelLoader;
class PlayerModel;
}  // namespace Client

namespace Client::Debug {

// A full-screen debug window with "Open All Spells" and "Close". Hidden
// after every enable; opened by F1, or by a finger held for two seconds in
// the screen's top-left corner. While it is shown the interface event
// system is off, so touches do not reach the game's buttons beneath it.
class GameDebugWindow : public Engine::Component {
public:
    static constexpr const char* OpenKey = "F1";
    static constexpr float CornerSize = 80;   // pixels from the top-left corner
    static constexpr float HoldSeconds = 2;
    static constexpr int Experience = 32;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

    bool show() const { return _show; }
    void Open();
    void DrawGui();

private:
    void OnClick(Quarn::ClickEvent& data, Quarn::CustomEvent::EventOptions& options);
    bool CornerHeld();

    SampleGuiWindow _window;
    Client::PlayerModel* _playerModel = nullptr;
    Client::ILevelLoader* _levelLoader = nullptr;
    Quarn::CustomEvent::OrderableEvent<Quarn::ClickEvent>* _clickEvent = nullptr;
    Engine::EventSystem* _eventSystem = nullptr;
    bool _show = false;
    float _cornerHeldFor = 0;
};

}  // namespace Client::Debug
