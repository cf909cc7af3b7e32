#pragma once
#include "engine/core/Component.h"
#include "game/framework/ClickEvent.h"
#include "game/framework/OrderableEvent.h"
#include "game/progression/ILevelLoader.h"
#include "game/progression/PlayerModel.h"
#include "game/ui/CoinPartilces.h"
#include "game/ui/WinScreen.h"

namespace Client {

// The won level's flow state. Entering it grants the level's rewards once:
// one experience point shown on the win screen's bar (unless every element
// is open) and a flight of coins into the wallet. A tap on "win.next" hides
// the next button and loads the next level a second later.
class Win : public Engine::Component {
public:
    static constexpr int ClickOrder = 100;
    static constexpr int RewardCoins = 100;
    static constexpr int RewardCoinCount = 8;
    static constexpr int RewardFlightId = 0;
    static constexpr float NextLevelDelay = 1.0f;
    static constexpr float OutcomeMusicFade = 0.6f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowProgress();
    void OnClick(Quarn::ClickEvent& click, Quarn::CustomEvent::EventOptions& options);
    void LoadNextLevel();

    Engine::Ref<Ui::WinScreen> _winScreen;
    PlayerModel* _playerModel = nullptr;                                           // lives for the whole process
    Quarn::CustomEvent::OrderableEvent<Quarn::ClickEvent>* _clickEvent = nullptr;  // process-wide
    Engine::Ref<ILevelLoader> _levelLoader;
    Engine::Ref<Ui::CoinPartilces> _coinPartilces;
};

}  // namespace Client
