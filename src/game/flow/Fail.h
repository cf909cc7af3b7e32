#pragma once
#include "engine/core/Component.h"
#include "game/framework/ClickEvent.h"
#include "game/framework/OrderableEvent.h"
#include "game/progression/ILevelLoader.h"

namespace Client {

// The lost level's flow state: shows the fail screen and reloads the same
// level at once when "fail.retry" is tapped. Ends only by that load.
class Fail : public Engine::Component {
public:
    static constexpr int ClickOrder = 100;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick(Quarn::ClickEvent& click, Quarn::CustomEvent::EventOptions& options);

    Engine::Ref<Engine::SceneObject> _failScreen;                         // named link "fail-screen"
    Quarn::CustomEvent::OrderableEvent<Quarn::ClickEvent>* _clickEvent = nullptr;  // process-wide
    Engine::Ref<ILevelLoader> _levelLoader;
};

}  // namespace Client
