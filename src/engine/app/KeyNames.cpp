/*
 * Translates DOM key codes into the key names used here: letters and digits by cutting off a
 * prefix, other keys through a table, and the rest unchanged.
 */
#include "engine/app/KeyNames.h"

#include <array>
#include <utility>

namespace Engine {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> Renamed{{
    {"Enter", "Return"},         {"NumpadEnter", "Keypad Enter"}, {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},     {"ArrowUp", "Up"},               {"ArrowDown", "Down"},
    {"ShiftLeft", "Left Shift"}, {"ShiftRight", "Right Shift"},   {"ControlLeft", "Left Ctrl"},
    {"ControlRight", "Right Ctrl"}, {"AltLeft", "Left Alt"},      {"AltRight", "Right Alt"},
    {"MetaLeft", "Left GUI"},    {"MetaRight", "Right GUI"},      {"PageUp", "PageUp"},
    {"PageDown", "PageDown"},    {"Minus", "-"},                  {"Equal", "="},
    {"Comma", ","},              {"Period", "."},                 {"Slash", "/"},
    {"Semicolon", ";"},          {"Quote", "'"},                  {"Backquote", "`"},
}};

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

std::string KeyNames::FromDomCode(std::string_view code) {
    // The exact length limits this to single characters: "KeyA" becomes "A" and "Digit7" becomes
    // "7", while a longer code with the same prefix falls through to the table.
    if (StartsWith(code, "Key") && code.size() == 4) return std::string(code.substr(3));
    if (StartsWith(code, "Digit") && code.size() == 6) return std::string(code.substr(5));
    for (const auto& [dom, name] : Renamed)
        if (code == dom) return std::string(name);
    // A code without an entry, such as "Space" or "F4", is returned as it came.
    return std::string(code);
}

}  // namespace Engine
