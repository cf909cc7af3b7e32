#include "game/flow/CoinWidget.h"

#include <string>

#include "game/framework/IInjector.h"

namespace Client {

void CoinWidget::Fields(Engine::FieldVisitor& v) { v("_label", _label); }

void CoinWidget::Awake() { _money = GetComponentInParent<IInjector>()->GetExternalLink<Money>(); }

// Forces the next refresh to write, whatever the balance.
void CoinWidget::OnEnable() { _cached = -1; }

void CoinWidget::LateUpdate() {
    if (_money->amount() == _cached) return;
    _cached = _money->amount();
    _label->text(std::to_string(_cached));
}

}  // namespace Client
