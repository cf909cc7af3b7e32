#pragma once
#include <string>

namespace Spellpath {

// The content folder when the command line names none, so that the game
// starts from any working folder: beside the installed game
// (<prefix>/share/spellpath/content for <prefix>/bin/spellpath), else the
// content of the source tree the game was built from, else "content".
std::string DefaultContentFolder();

}  // namespace Spellpath
