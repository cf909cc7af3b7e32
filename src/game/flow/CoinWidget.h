#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/progression/Money.h"

namespace Client {

// Shows the wallet balance. The wallet raises no change notification, so
// the label compares the balance after every frame's updates and writes
// only when it changed.
class CoinWidget : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Text> _label;
    Money* _money = nullptr;  // lives for the whole process
    int _cached = -1;         // the balance last shown
};

}  // namespace Client
