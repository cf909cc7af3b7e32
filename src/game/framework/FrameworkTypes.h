#pragma once

namespace Quarn {

// Registers the framework's content types: the link registrator, the
// injector, the click actions and the behaviour base.
void RegisterFrameworkTypes();

}  // namespace Quarn
