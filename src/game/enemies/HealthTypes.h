#pragma once

namespace Client::Characters {

// Registers the health bar for content.
void RegisterHealthTypes();

}  // namespace Client::Characters
