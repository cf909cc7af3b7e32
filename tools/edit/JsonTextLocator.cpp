/*
 * Finds the byte range of a value in JSON text by scanning it, without building a document. Find
 * follows the tokens down from the top value, using FindMember in objects and FindElement in
 * arrays, and both step over unwanted values with SkipValue. The scan checks only the syntax it
 * needs to advance, so the text should already have passed a real parser.
 */
#include "JsonTextLocator.h"

#include <charconv>

namespace {
constexpr size_t npos = std::string_view::npos;
}

size_t JsonTextLocator::SkipSpace(size_t at) const {
    while (at < _text.size() && (_text[at] == ' ' || _text[at] == '\t' || _text[at] == '\n' || _text[at] == '\r')) ++at;
    return at;
}

// Starts on the opening quote and returns the position after the closing one, or the text's end if
// there is none.
size_t JsonTextLocator::SkipString(size_t at) const {
    for (++at; at < _text.size(); ++at) {
        // Steps over the escaped character, so \" does not end the string.
        if (_text[at] == '\\') ++at;
        else if (_text[at] == '"') return at + 1;
    }
    return _text.size();
}

size_t JsonTextLocator::SkipValue(size_t at) const {
    if (at >= _text.size()) return at;
    if (_text[at] == '"') return SkipString(at);
    // Numbers and literals run up to the next delimiter.
    if (_text[at] != '{' && _text[at] != '[') {
        while (at < _text.size() && _text.find_first_of(",}] \t\r\n", at) != at) ++at;
        return at;
    }
    // One counter serves both bracket kinds. Strings are skipped whole, so the brace inside {"a":
    // "}"} does not close the object.
    int depth = 0;
    while (at < _text.size()) {
        const char c = _text[at];
        if (c == '"') {
            at = SkipString(at);
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return at + 1;
        ++at;
    }
    return at;
}

std::string JsonTextLocator::ReadString(size_t at) const {
    std::string decoded;
    for (++at; at < _text.size() && _text[at] != '"'; ++at) {
        char c = _text[at];
        if (c == '\\' && at + 1 < _text.size()) {
            c = _text[++at];
            switch (c) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case 'r': c = '\r'; break;
                case 'b': c = '\b'; break;
                case 'f': c = '\f'; break;
                case 'u':  // keys with escaped code points never match a scene name we look for
                    decoded += "\\u";
                    continue;
                // An escaped quote, backslash or slash stands for itself.
                default: break;
            }
        }
        decoded += c;
    }
    return decoded;
}

// Starts on the opening brace and returns where the value begins, or npos. The first of several
// equal keys wins.
size_t JsonTextLocator::FindMember(size_t at, const std::string& key) const {
    at = SkipSpace(at + 1);
    while (at < _text.size() && _text[at] == '"') {
        const bool match = ReadString(at) == key;
        at = SkipSpace(SkipString(at));
        if (at >= _text.size() || _text[at] != ':') return npos;
        at = SkipSpace(at + 1);
        if (match) return at;
        at = SkipSpace(SkipValue(at));
        if (at >= _text.size() || _text[at] != ',') return npos;
        at = SkipSpace(at + 1);
    }
    return npos;
}

size_t JsonTextLocator::FindElement(size_t at, size_t index) const {
    at = SkipSpace(at + 1);
    // An empty array must be caught here, or index 0 would land on the bracket.
    if (at < _text.size() && _text[at] == ']') return npos;
    for (size_t i = 0; at < _text.size(); ++i) {
        if (i == index) return at;
        at = SkipSpace(SkipValue(at));
        // No comma means the array ended before the index: [10, 20] has no element 2.
        if (at >= _text.size() || _text[at] != ',') return npos;
        at = SkipSpace(at + 1);
    }
    return npos;
}

std::optional<JsonTextLocator::Span> JsonTextLocator::Find(const std::vector<std::string>& tokens) const {
    size_t at = SkipSpace(0);
    for (const std::string& token : tokens) {
        if (at >= _text.size()) return std::nullopt;
        if (_text[at] == '{') {
            at = FindMember(at, token);
        } else if (_text[at] == '[') {
            size_t index = 0;
            auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), index);
            // The whole token must be a number, so "1x" is refused.
            if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
            at = FindElement(at, index);
        } else {
            return std::nullopt;
        }
        if (at == npos) return std::nullopt;
    }
    if (at >= _text.size()) return std::nullopt;
    // The end is exclusive; with no tokens the span covers the whole top value.
    return Span{at, SkipValue(at)};
}

std::string JsonTextLocator::IndentAt(size_t at) const {
    // Searching from the character before keeps a newline at the position itself from counting as
    // the line's start.
    size_t lineStart = _text.rfind('\n', at == 0 ? 0 : at - 1);
    lineStart = lineStart == npos ? 0 : lineStart + 1;
    size_t end = lineStart;
    while (end < _text.size() && (_text[end] == ' ' || _text[end] == '\t')) ++end;
    return std::string(_text.substr(lineStart, end - lineStart));
}
