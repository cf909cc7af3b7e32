#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Finds where a value sits in JSON text by its JSON pointer tokens (object
// keys, array indices), so a tool can replace that value and leave every
// other byte of the file as it was. The text must be valid JSON.
class JsonTextLocator {
public:
    struct Span {
        size_t begin;  // first byte of the value
        size_t end;    // one past its last byte
    };

    explicit JsonTextLocator(std::string_view text) : _text(text) {}

    std::optional<Span> Find(const std::vector<std::string>& tokens) const;
    // The leading white space of the line on which `at` stands.
    std::string IndentAt(size_t at) const;

private:
    size_t SkipSpace(size_t at) const;
    size_t SkipString(size_t at) const;
    size_t SkipValue(size_t at) const;
    // The decoded text of the string that starts at `at`.
    std::string ReadString(size_t at) const;
    // The start of the member `key` of the object at `at`, or npos.
    size_t FindMember(size_t at, const std::string& key) const;
    // The start of element `index` of the array at `at`, or npos.
    size_t FindElement(size_t at, size_t index) const;

    std::string_view _text;
};
