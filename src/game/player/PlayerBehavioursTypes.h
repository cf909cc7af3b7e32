#pragma once

namespace Client::Players {

// Registers the player's plain behaviours (aim, weapons, chooser, eye effect) for content.
void RegisterPlayerBehavioursTypes();

}  // namespace Client::Players
