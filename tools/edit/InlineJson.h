#pragma once
#include <string>

#include <nlohmann/json.hpp>

// A value on one line the way the scene files are written by hand:
// {"key": value, "other": [1, 2]}.
std::string InlineJson(const nlohmann::ordered_json& value);
