/*
 * Passes the value of landed coins from the flight component beside it to the wallet. The
 * subscription spans OnEnable to OnDisable, and both use the reference Awake looks up.
 */
#include "game/ui/CoinParticlesCollector.h"

#include "game/framework/SharedObject.h"
#include "game/ui/CoinPartilces.h"

namespace Client::Ui {

void CoinParticlesCollector::Awake() {
    _money = GetComponent<SharedObject>()->GetExternalLink<Money>();
    _coinPartilces = GetComponent<CoinPartilces>();
}

void CoinParticlesCollector::OnEnable() {
    _subscription = _coinPartilces->onCoinsAdd.Add([this](int value) { OnCoinsAdd(value); });
}

void CoinParticlesCollector::OnDisable() { _coinPartilces->onCoinsAdd.Remove(_subscription); }

void CoinParticlesCollector::OnCoinsAdd(int value) { _money->Add(value); }

}  // namespace Client::Ui
