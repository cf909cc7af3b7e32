#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Parses content text several times faster than nlohmann-json's own parser
// (simdjson reads it, the values are then built as nlohmann-json values),
// with the same result: the same value kinds (non-negative integers are
// unsigned, as nlohmann-json makes them; "-0" too, where nlohmann-json
// makes a signed zero), the last of duplicate keys wins.
// Text that simdjson refuses is parsed by nlohmann-json, which then either
// reads it (integers beyond 64 bits, nesting beyond simdjson's depth) or
// throws its json::exception naming the fault and its position. (The
// browser build has nlohmann-json read everything.)
class JsonParser {
public:
    static nlohmann::json Parse(std::string_view text);
};

}  // namespace Engine
