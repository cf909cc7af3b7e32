#pragma once

namespace Client::Debug {

void RegisterDebugTypes();

}  // namespace Client::Debug
