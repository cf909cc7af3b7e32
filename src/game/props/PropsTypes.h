#pragma once

namespace Client {

// Registers the effect service and the small animators for content.
void RegisterPropsTypes();

}  // namespace Client
