#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/Behaviour.h"
#include "game/progression/SkillConfig.h"

namespace Client {
class PlayerModel;
}

namespace Client::Enemies {

class Enemy;
class EnemyFace;

// The elements that can hurt an enemy (none listed: every element can),
// shown as icons above its head and, by the first one, in its eyes. Held by
// value in the enemy; grows when a shield breaks, never shrinks.
class IgnoreDamageAbility : public Quarn::Behaviour {
public:
    void Awake(IInjector& injector) override;
    // True when hits of this damage method do nothing (exact comparison; an
    // absent method matches an element without one).
    bool NeedIgnoreDamage(std::string_view method) const;
    // Binds the enemy to one more element, picked among the player's open
    // ones (repeats possible); nothing when none is open.
    void AddRandomSkillOfPlayerOpens();
    const std::vector<Engine::Ref<Client::SkillConfig>>& ignoreSpells() const { return _ignoreSpells; }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Enter() override;
    void Exit() override;

private:
    void ShowFirstEye();

    std::vector<Engine::Ref<Client::SkillConfig>> _ignoreSpells;
    bool _addRagdomSkillOfPlayerOpenSkills = false;
    Client::PlayerModel* _playerModel = nullptr;  // lives for the whole process
    Engine::Ref<Enemy> _enemy;
    Engine::Ref<EnemyFace> _face;
};

}  // namespace Client::Enemies
