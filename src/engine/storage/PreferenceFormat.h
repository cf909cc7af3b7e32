#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The text of a preference store file: one JSON object whose members are the
// keys, each a 32-bit integer or a string ({"level":3,"player-model":"{...}"}).
class PreferenceFormat {
public:
    using Value = std::variant<std::int32_t, std::string>;
    using Values = std::map<std::string, Value>;

    struct Parsed {
        Values values;
        // Members that are neither a 32-bit integer nor a string; they are
        // left out rather than narrowed or converted.
        std::vector<std::string> rejected;
    };

    // Nothing when the text is not a JSON object.
    static std::optional<Parsed> Parse(std::string_view text);
    // Invalid UTF-8 in keys or strings is written as U+FFFD instead of failing.
    static std::string Format(const Values& values);
};

}  // namespace Engine
