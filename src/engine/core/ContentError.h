#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// A fault in authored content: names the file and the JSON pointer of the
// field ("content/scenes/a.scene.json: /objects/3/components/0/_speed: expected a number").
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string pointer, std::string message)
        : std::runtime_error(Compose(file, pointer, message)),
          _file(std::move(file)), _pointer(std::move(pointer)), _message(std::move(message)) {}

    const std::string& file() const { return _file; }
    const std::string& pointer() const { return _pointer; }
    const std::string& message() const { return _message; }

private:
    static std::string Compose(const std::string& file, const std::string& pointer, const std::string& message) {
        std::string text = file;
        if (!pointer.empty()) text += ": " + pointer;
        return text + ": " + message;
    }
    std::string _file, _pointer, _message;
};

}  // namespace Engine
