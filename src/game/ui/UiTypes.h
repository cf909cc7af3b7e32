#pragma once

namespace Client::Ui {

// Registers the game's interface components for content.
void RegisterUiTypes();

}  // namespace Client::Ui
