#pragma once
#include <nlohmann/json.hpp>

// Equal values of equal kinds all the way down (== alone takes 1 and 1u as equal).
// The one exception: an integer zero may be signed on one side and unsigned
// on the other ("-0" reads as an unsigned 0: simdjson keeps no sign of an
// integer zero).
inline bool SameJson(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number_integer() && b.is_number_integer() && a == 0 && b == 0) return true;
    if (a.type() != b.type() || a != b) return false;
    if (a.is_array())
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameJson(a[i], b[i])) return false;
    if (a.is_object())
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!SameJson(*it, b.at(it.key()))) return false;
    return true;
}
