/*
 * Compares parsed values with those parsed again from their formatted text; input refused outright
 * passes.
 */
#include "fuzz/storage/PreferenceFormatCheck.h"

#include <string_view>

#include "engine/storage/PreferenceFormat.h"

bool CheckPreferenceFormat(const std::uint8_t* data, std::size_t size) {
    using Engine::PreferenceFormat;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = PreferenceFormat::Parse(text);
    if (!parsed) return true;
    auto again = PreferenceFormat::Parse(PreferenceFormat::Format(parsed->values));
    // The first parse may reject entries, but text written by Format must have none rejected.
    return again && again->rejected.empty() && again->values == parsed->values;
}
