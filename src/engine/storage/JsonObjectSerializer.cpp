/*
 * Turns an object's fields into JSON text and back through the shared field functions. Read
 * refuses malformed text before touching a field, and rethrows content errors as JsonFormatError
 * so that callers catch one type.
 */
#include "engine/storage/JsonObjectSerializer.h"

#include "engine/core/ContentError.h"

namespace Engine {

std::string JsonObjectSerializer::Write(FieldRef value) { return WriteFields(value).dump(); }

void JsonObjectSerializer::Read(const std::string& text, FieldRef value) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw JsonFormatError("not a JSON object");
    JsonReadContext context;
    context.file = "saved data";
    context.ignoreUnknown = true;
    try {
        ReadFields(value, json, context, "");
    } catch (const ContentError& error) {
        throw JsonFormatError(error.what());
    }
}

}  // namespace Engine
