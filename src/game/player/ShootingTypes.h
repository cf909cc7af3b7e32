#pragma once

namespace Client::Players {

// Registers the pointer catcher, the ray caster, the hands, both guns and
// the projectile, so that content can name them.
void RegisterShootingTypes();

}  // namespace Client::Players
