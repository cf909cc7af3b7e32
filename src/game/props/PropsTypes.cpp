/*
 * Hands the effect service, the props and the animators to the engine's type registry in one call,
 * so that content can use them. The classes live in several namespaces and are gathered here; a
 * new component meant for content needs its own include and registration line.
 */
#include "game/props/PropsTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/props/Barrel.h"
#include "game/props/Box.h"
#include "game/props/FxService.h"
#include "game/props/LandingSound.h"
#include "game/props/Lifetime.h"
#include "game/props/PhysicCoin.h"
#include "game/props/Rotate2Animation.h"
#include "game/props/RotateAnimation.h"
#include "game/props/Spider.h"

namespace Client {

void RegisterPropsTypes() {
    Engine::TypeRegistry::Register<Services::FxService>();
    Engine::TypeRegistry::Register<Props::Barrel>();
    Engine::TypeRegistry::Register<Props::Box>();
    Engine::TypeRegistry::Register<Props::PhysicCoin>();
    Engine::TypeRegistry::Register<Props::LandingSound>();
    Engine::TypeRegistry::Register<Animations::Lifetime>();
    Engine::TypeRegistry::Register<Animations::Rotate2Animation>();
    Engine::TypeRegistry::Register<Animations::RotateAnimation>();
    Engine::TypeRegistry::Register<Fxs::Spiders::Spider>();
}

}  // namespace Client
