/*
 * Rebuilds a parsed simdjson value as a nlohmann-json tree, depth first: arrays and objects call
 * json() again for each child, scalars convert directly. Every value_unsafe() read sits under the
 * case that has just established the type, so the unchecked access matches what is stored.
 */
#include "engine/data/SimdjsonValue.h"

#ifndef __EMSCRIPTEN__
namespace Engine {

nlohmann::json SimdjsonValue::json() const {
    switch (_value.type()) {
        case Type::ARRAY: {
            nlohmann::json array = nlohmann::json::array();
            auto& values = array.get_ref<nlohmann::json::array_t&>();
            values.reserve(size());
            forEachElement([&values](std::size_t, SimdjsonValue element) { values.push_back(element.json()); });
            return array;
        }
        case Type::OBJECT: {
            nlohmann::json object = nlohmann::json::object();
            auto& members = object.get_ref<nlohmann::json::object_t&>();
            const simdjson::dom::object fields = _value.get_object().value_unsafe();
            // Fields come in document order and are assigned by key, so a later duplicate
            // overwrites: {"a":1,"a":2} ends with 2.
            for (simdjson::dom::key_value_pair member : fields)
                members[std::string(member.key)] = SimdjsonValue(member.value).json();
            return object;
        }
        case Type::INT64: {
            const std::int64_t number = _value.get_int64().value_unsafe();
            // 5 arrives as INT64 but is stored unsigned; -5 stays signed.
            return number >= 0 ? nlohmann::json(static_cast<std::uint64_t>(number)) : nlohmann::json(number);
        }
        case Type::UINT64: return _value.get_uint64().value_unsafe();
        case Type::DOUBLE: return _value.get_double().value_unsafe();
        case Type::STRING: return std::string(getString());
        case Type::BOOL: return getBool();
        case Type::NULL_VALUE: return nullptr;
    }
    return {};
}

}  // namespace Engine
#endif
