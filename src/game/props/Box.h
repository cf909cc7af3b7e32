#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/common/IProjectileCollisionHandler.h"
#include "game/props/PhysicCoin.h"

namespace Client::Props {

// A coin box: a fragile hit breaks it into `_physicCoinsCount` physical coins
// thrown up and outwards in random directions, and it is gone. A sound
// emitter on its object sounds the break.
class Box : public Engine::Component, public Client::Weapons::IProjectileCollisionHandler {
public:
    // A coin leaves along (0.5 sin θ, 0.9, 0.5 cos θ) times a speed in this range.
    static constexpr float MinSpeed = 2;
    static constexpr float MaxSpeed = 3;

    void Fields(Engine::FieldVisitor& v) override {
        v("_physicCoinTemplate", _physicCoinTemplate);
        v("_physicCoinsCount", _physicCoinsCount);
    }
    void TakeDamage(int damage, const std::string& method) override;
    bool CanTakeDamage(const std::string&) override { return true; }

private:
    void CreateCoins();

    Engine::Ref<PhysicCoin> _physicCoinTemplate;
    int _physicCoinsCount = 3;
    // A second hit in the frame of the first (before the box is gone) spills nothing more.
    bool _isAlive = true;
};

}  // namespace Client::Props
