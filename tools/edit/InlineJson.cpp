/*
 * Renders a value recursively, with a space after each comma and colon.
 */
#include "InlineJson.h"

std::string InlineJson(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        std::string text = "{";
        // Dumping the key as a JSON string gives it quotes and escapes; members keep their stored
        // order.
        for (auto it = value.begin(); it != value.end(); ++it)
            text += (it == value.begin() ? "" : ", ") + nlohmann::ordered_json(it.key()).dump() + ": " + InlineJson(*it);
        return text + "}";
    }
    if (value.is_array()) {
        std::string text = "[";
        for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + InlineJson(value[i]);
        return text + "]";
    }
    return value.dump();
}
