#pragma once
#include "engine/core/Object.h"
#include "game/framework/Behaviour.h"
#include "game/stages/IStageProvider.h"

namespace Engine {
class Transform;
}

namespace Client::Stages {

class StagesParent;

// An enemy's entry in the target list of the stage it stands on: switching
// it on registers the enemy's look-at point (priority 5) on the stage under
// the enemy; switching it off takes it out and leaves a one-second look
// point (priority 10) where it was.
class StageTargetRegistrator : public Quarn::Behaviour, public IStageProvider {
public:
    static constexpr int EnemyPriority = 5;
    static constexpr int LeftPriority = 10;
    static constexpr float LeftLookSeconds = 1.0f;

    Engine::Transform* playerLookPoint() const { return _playerLookAtPoint; }
    void Awake(IInjector& injector) override;
    // Whether the enemy stands on a stage that the player has reached.
    bool IsPlayerOnStage() const;
    Stage* GetGroundStage() const { return _stage; }
    Stage* stage() const override { return _stage; }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Enter() override;
    void Exit() override;

private:
    Engine::Ref<Engine::Transform> _playerLookAtPoint;
    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Stage> _stage;
    Engine::Ref<StagesParent> _stagesParent;
};

}  // namespace Client::Stages
