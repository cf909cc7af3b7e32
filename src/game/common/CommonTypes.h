#pragma once

namespace Client {

// Registers the shared contracts that content names.
void RegisterCommonTypes();

}  // namespace Client
