/*
 * Turns the object by its speed times the frame's duration, so the rate doesn't depend on the
 * frame rate.
 */
#include "game/props/RotateAnimation.h"

#include "engine/core/World.h"

namespace Client::Animations {

void RotateAnimation::Update() { transform().Rotate(_speed * world().time().deltaTime); }

void RotateAnimation::Fields(Engine::FieldVisitor& v) { v("_speed", _speed); }

}  // namespace Client::Animations
