#pragma once

namespace Engine {

// Makes the service components known to content files by their qualified names.
void RegisterServicesTypes();

}  // namespace Engine
