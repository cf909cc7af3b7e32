#include "game/props/Lifetime.h"

#include "engine/core/World.h"

namespace Client::Animations {

// The countdown begins on the first frame, not at creation.
void Lifetime::Start() { Invoke(&Lifetime::Destroy, _lifetime); }

void Lifetime::Destroy() { world().Destroy(&sceneObject()); }

void Lifetime::Fields(Engine::FieldVisitor& v) { v("_lifetime", _lifetime); }

}  // namespace Client::Animations
