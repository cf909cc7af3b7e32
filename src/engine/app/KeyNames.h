#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The names Input knows keys by (as the desktop's SDL names them: "A", "1",
// "Space", "Return", "Left", "F3", "Left Shift") for the browser's
// KeyboardEvent.code values ("KeyA", "Digit1", "Space", "Enter",
// "ArrowLeft", "F3", "ShiftLeft"). Codes without a name of their own pass
// through unchanged.
class KeyNames {
public:
    static std::string FromDomCode(std::string_view code);
};

}  // namespace Engine
