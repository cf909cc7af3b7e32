/*
 * Copies the pattern in one pass from left to right, so a "{0}" inside the value is not replaced
 * again.
 */
#include "game/ui/CompositeFormat.h"

namespace Client::Ui {

std::string CompositeFormat(std::string_view pattern, std::string_view value) {
    constexpr std::string_view slot = "{0}";
    std::string text;
    text.reserve(pattern.size() + value.size());
    for (size_t at = 0;;) {
        const size_t found = pattern.find(slot, at);
        // Without a further slot, found is npos and substr stops at the pattern's end.
        text.append(pattern.substr(at, found - at));
        if (found == std::string_view::npos) return text;
        text.append(value);
        at = found + slot.size();
    }
}

std::string CompositeFormat(std::string_view pattern, int value) {
    return CompositeFormat(pattern, std::to_string(value));
}

}  // namespace Client::Ui
