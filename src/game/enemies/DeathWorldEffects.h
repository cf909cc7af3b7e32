#pragma once
#include <array>

namespace Client::Enemies {

// The world effects the deaths play through the level's effect service, by
// name; each level's service must hold one of each (the content validator
// checks it).
struct DeathWorldEffects {
    static constexpr const char* FlySwords = "S_sword_hit";
    static constexpr const char* IceFreeze = "spikes-main";
    static constexpr const char* Lightning = "fx_magic_lightning_falling_surround_balls_blue";
    static constexpr const char* Arrow = "BarrageArrowFire";
    static constexpr const char* BatBlast = "ShadowSphereBlastV2";
    static constexpr const char* Bats = "Bat Particles Small PS";
    static constexpr const char* WindSplat = "SplatEnemy";

    static constexpr std::array<const char*, 7> All = {FlySwords, IceFreeze, Lightning, Arrow, BatBlast, Bats, WindSplat};
};

}  // namespace Client::Enemies
