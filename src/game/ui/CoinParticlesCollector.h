#pragma once
#include "engine/core/Component.h"
#include "game/progression/Money.h"
#include "game/ui/CoinPartilces.h"

namespace Client::Ui {

// Credits the wallet with what the coin flights on its own scene object
// report. While disabled, arriving value goes to nobody and is lost.
class CoinParticlesCollector : public Engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCoinsAdd(int value);

    Money* _money = nullptr;
    Engine::Ref<CoinPartilces> _coinPartilces;
    int _subscription = 0;
};

}  // namespace Client::Ui
