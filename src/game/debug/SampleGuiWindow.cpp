/*
 * Wraps Dear ImGui in one screen-filling window and a few large widgets. The widgets belong inside
 * the callback given to OnGui, which prepares the styles and opens the window around them. Each
 * widget sets the font scale before it draws, since the scale is window state that the previous
 * widget may have changed. The number fields go through BaseField as text and fall back to the old
 * value when the text does not parse.
 */
#include "game/debug/SampleGuiWindow.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include <imgui.h>

namespace Client::Debug {

namespace {
constexpr float LabelSpace = 20;
constexpr float TextFieldMinWidth = 150;
constexpr size_t TextFieldCapacity = 64;
}  // namespace

void SampleGuiWindow::StylesInit() {
    // Each style starts from the skin's font and is drawn large enough to
    // read and touch on a phone.
    _labelStyle = _buttonStyle = _textFieldStyle = Style{FontSize};
    _isStylesInit = true;
}

void SampleGuiWindow::Styled(const Style& style) {
    // The scale is relative to the loaded font: a style of 26 over a font of 13 gives 2. The lower
    // bound of 1 keeps the divisor from being zero.
    ImGui::SetWindowFontScale(style.fontSize / std::max(1.0f, ImGui::GetFont()->FontSize));
}

void SampleGuiWindow::OnGui(const std::function<void()>& drawCallback) {
    if (!_isStylesInit) StylesInit();
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(screen);
    // Two boxes over each other: the game beneath is barely seen.
    ImGui::SetNextWindowBgAlpha(0.96f);
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ImGui::Begin("##debug-window", nullptr, flags) && drawCallback) drawCallback();
    // ImGui wants End after every Begin, even one that returned false, so this stays outside the
    // condition.
    ImGui::End();
}

bool SampleGuiWindow::Button(const std::string& name) {
    Styled(_buttonStyle);
    // A width of -1 stretches the button to the right edge, and a height of 0 fits it to the text.
    return ImGui::Button(name.c_str(), {-1, 0});
}

bool SampleGuiWindow::Toggle(const std::string& name, bool value) {
    Label(name);
    ImGui::SameLine();
    Styled(_buttonStyle);
    // ImGui hides what follows "##" but counts it in the widget's identity, so two toggles that
    // both read "True" stay apart.
    const std::string text = std::string(value ? "True" : "False") + "##" + name;
    return ToggleResult(value, ImGui::Button(text.c_str()));
}

void SampleGuiWindow::Label(const std::string& text) {
    Styled(_labelStyle);
    // Drawn unformatted, so a percent sign in the text is shown as it is.
    ImGui::TextUnformatted(text.c_str());
}

int SampleGuiWindow::IntField(const std::string& name, int value) {
    std::string text = std::to_string(value);
    if (!BaseField(name, text)) return value;
    return ParseInt(text).value_or(value);
}

float SampleGuiWindow::FloatField(const std::string& name, float value) {
    std::string text = std::to_string(value);
    if (!BaseField(name, text)) return value;
    return ParseFloat(text).value_or(value);
}

bool SampleGuiWindow::BaseField(const std::string& name, std::string& value) {
    if (!name.empty()) {
        Label(name);
        ImGui::SameLine(0, LabelSpace);
    }
    Styled(_textFieldStyle);
    std::array<char, TextFieldCapacity> buffer{};
    // At most 63 characters are copied into the zeroed buffer of 64, so a terminator always
    // remains; a longer value is cut.
    std::memcpy(buffer.data(), value.data(), std::min(value.size(), buffer.size() - 1));
    ImGui::SetNextItemWidth(std::max(TextFieldMinWidth, ImGui::GetContentRegionAvail().x));
    const std::string id = "##field-" + name;
    // InputText is true only in a frame where the text was edited; otherwise the caller's value
    // stays untouched.
    if (!ImGui::InputText(id.c_str(), buffer.data(), buffer.size())) return false;
    value = buffer.data();
    return true;
}

std::optional<int> SampleGuiWindow::ParseInt(const std::string& text) {
    int parsed = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, parsed);
    // The whole text must be a number: "12a" stops early at the "a", and a number too large for
    // int sets the error.
    if (error != std::errc() || last != end || text.empty()) return std::nullopt;
    return parsed;
}

// strtof rather than from_chars: the browser build's standard library has no
// floating-point from_chars. Leading blanks, which strtof would skip, are refused.
std::optional<float> SampleGuiWindow::ParseFloat(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* last = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // make a good number fail.
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &last);
    if (errno == ERANGE || last != text.c_str() + text.size()) return std::nullopt;
    return parsed;
}

}  // namespace Client::Debug
