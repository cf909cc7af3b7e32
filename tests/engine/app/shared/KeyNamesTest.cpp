#include <gtest/gtest.h>

#include "engine/app/KeyNames.h"

namespace {

using Engine::KeyNames;

// The browser's key codes give the names the desktop's keys have, so the
// game's keys (F2, F3, Space) work alike on both.
TEST(KeyNamesTest, DomCodesBecomeDesktopKeyNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"KeyA", "A"},         {"KeyZ", "Z"},          {"Digit0", "0"},         {"Digit9", "9"},
        {"F3", "F3"},          {"F12", "F12"},         {"Space", "Space"},      {"Enter", "Return"},
        {"Escape", "Escape"},  {"Backspace", "Backspace"}, {"Tab", "Tab"},      {"ArrowLeft", "Left"},
        {"ArrowDown", "Down"}, {"ShiftLeft", "Left Shift"}, {"ControlRight", "Right Ctrl"},
        {"Minus", "-"},        {"Numpad5", "Numpad5"},  // no name of its own: unchanged
        {"Keyboard", "Keyboard"},                       // "Key" and "Digit" only before one character
        {"", ""},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(KeyNames::FromDomCode(code), name) << code;
}

}  // namespace
