/*
 * Converts between the text of a preference file and a map of typed values. Parse sorts each
 * member into accepted values or rejected keys, so one bad member does not cost the others. Format
 * writes the map back as indented JSON with a final newline.
 */
#include "engine/storage/PreferenceFormat.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {
std::optional<std::int32_t> AsInt32(const nlohmann::json& value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer also holds for unsigned values. 2147483647 passes,
    // while 2147483648 gives nothing instead of wrapping to a negative number.
    if (value.is_number_unsigned()) {
        std::uint64_t number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(high)) return std::nullopt;
        return static_cast<std::int32_t>(number);
    }
    if (value.is_number_integer()) {
        std::int64_t number = value.get<std::int64_t>();
        if (number < low || number > high) return std::nullopt;
        return static_cast<std::int32_t>(number);
    }
    // Fractional types end here whatever their value, so 3.0 is rejected like true or null.
    return std::nullopt;
}
}  // namespace

std::optional<PreferenceFormat::Parsed> PreferenceFormat::Parse(std::string_view text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    Parsed parsed;
    for (auto& [key, value] : json.items()) {
        if (value.is_string()) {
            parsed.values[key] = value.get<std::string>();
        } else if (std::optional<std::int32_t> number = AsInt32(value)) {
            parsed.values[key] = *number;
        } else {
            parsed.rejected.push_back(key);
        }
    }
    return parsed;
}

std::string PreferenceFormat::Format(const Values& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : values)
        std::visit([&json, &entry](const auto& v) { json[entry.first] = v; }, entry.second);
    return json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace Engine
