#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Client::Debug {

// Draws a full-screen immediate-mode window and offers the rows debug
// screens are made of: buttons, labelled toggles and number fields. Used
// only inside a GUI pass.
class SampleGuiWindow {
public:
    // One text style: the size its letters are drawn at, in pixels.
    struct Style {
        float fontSize = 13;
    };
    static constexpr float FontSize = 30;

    void OnGui(const std::function<void()>& drawCallback);
    bool Button(const std::string& name);
    // A label, then a button reading "True" or "False"; the value, inverted
    // in the pass its button is pressed.
    bool Toggle(const std::string& name, bool value);
    void Label(const std::string& text);
    // The edited text when it changed and parses whole; else the old value.
    int IntField(const std::string& name, int value);
    float FloatField(const std::string& name, float value);
    // Label and text field in one row; true when the text was edited.
    bool BaseField(const std::string& name, std::string& value);

    static std::optional<int> ParseInt(const std::string& text);
    static std::optional<float> ParseFloat(const std::string& text);
    static bool ToggleResult(bool value, bool pressed) { return pressed ? !value : value; }

private:
    void StylesInit();
    void Styled(const Style& style);

    Style _labelStyle, _buttonStyle, _textFieldStyle;
    bool _isStylesInit = false;
};

}  // namespace Client::Debug
