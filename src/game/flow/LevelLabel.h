#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/progression/IGameLevel.h"

namespace Client {

// Shows "LEVEL n" with the number the user sees (the counter + 1, never
// wrapped, so it keeps growing while the scenes loop).
class LevelLabel : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::Text> _label;
    Engine::Ref<IGameLevel> _gameLevel;
};

}  // namespace Client
