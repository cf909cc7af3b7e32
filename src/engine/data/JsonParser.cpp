#include "engine/data/JsonParser.h"

#ifndef __EMSCRIPTEN__
#include <simdjson.h>
#endif

namespace Engine {

using nlohmann::json;

#ifdef __EMSCRIPTEN__
// The browser build has no wasm build of simdjson: nlohmann-json reads
// everything there, with the same results, only slower.
json JsonParser::Parse(std::string_view text) { return json::parse(text.begin(), text.end()); }
#else
namespace {
using simdjson::dom::element_type;

json Convert(simdjson::dom::element element) {
    switch (element.type()) {
        case element_type::ARRAY: {
            json array = json::array();
            auto& values = array.get_ref<json::array_t&>();
            const simdjson::dom::array items = element.get_array().value_unsafe();
            values.reserve(items.size());
            for (simdjson::dom::element item : items) values.push_back(Convert(item));
            return array;
        }
        case element_type::OBJECT: {
            json object = json::object();
            auto& members = object.get_ref<json::object_t&>();
            const simdjson::dom::object fields = element.get_object().value_unsafe();
            for (simdjson::dom::key_value_pair field : fields) members[std::string(field.key)] = Convert(field.value);
            return object;
        }
        case element_type::INT64: {
            const std::int64_t number = element.get_int64().value_unsafe();
            return number >= 0 ? json(static_cast<std::uint64_t>(number)) : json(number);
        }
        case element_type::UINT64: return json(element.get_uint64().value_unsafe());
        case element_type::DOUBLE: return json(element.get_double().value_unsafe());
        case element_type::STRING: return json(std::string(element.get_string().value_unsafe()));
        case element_type::BOOL: return json(element.get_bool().value_unsafe());
        case element_type::NULL_VALUE: return json(nullptr);
    }
    return json();
}
}  // namespace

json JsonParser::Parse(std::string_view text) {
    // One parser per thread keeps its buffers from file to file.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (parser.parse(text.data(), text.size()).get(document) == simdjson::SUCCESS) return Convert(document);
    return json::parse(text.begin(), text.end());
}
#endif

}  // namespace Engine
