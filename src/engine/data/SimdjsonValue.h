#pragma once
#ifndef __EMSCRIPTEN__
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace Engine {

// A read-only view of a value of a document simdjson parsed, read in place
// (nothing is copied into a tree of its own). It answers as NlohmannValue
// does for the same text: objects give their members in key order and the
// last of duplicate keys wins; non-negative integers are integers either way.
// The document must outlive the view.
class SimdjsonValue {
public:
    using Members = std::vector<std::pair<std::string_view, SimdjsonValue>>;
    using Type = simdjson::dom::element_type;

    SimdjsonValue() = default;
    explicit SimdjsonValue(simdjson::dom::element value) : _value(value) {}

    bool isNull() const { return _value.type() == Type::NULL_VALUE; }
    bool isBool() const { return _value.type() == Type::BOOL; }
    bool isNumber() const { return isInteger() || _value.type() == Type::DOUBLE; }
    bool isInteger() const { return _value.type() == Type::INT64 || _value.type() == Type::UINT64; }
    bool isString() const { return _value.type() == Type::STRING; }
    bool isArray() const { return _value.type() == Type::ARRAY; }
    bool isObject() const { return _value.type() == Type::OBJECT; }

    bool getBool() const { return _value.get_bool().value_unsafe(); }
    double getDouble() const {
        switch (_value.type()) {
            case Type::INT64: return static_cast<double>(_value.get_int64().value_unsafe());
            case Type::UINT64: return static_cast<double>(_value.get_uint64().value_unsafe());
            default: return _value.get_double().value_unsafe();
        }
    }
    long long getInteger() const {
        return _value.type() == Type::UINT64 ? static_cast<long long>(_value.get_uint64().value_unsafe())
                                             : _value.get_int64().value_unsafe();
    }
    std::string_view getString() const { return _value.get_string().value_unsafe(); }

    std::size_t size() const {
        if (isArray()) {
            const simdjson::dom::array array = _value.get_array().value_unsafe();
            return array.size();
        }
        return isObject() ? members().size() : 0;
    }
    template <class Visit>
    void forEachElement(Visit visit) const {
        std::size_t i = 0;
        const simdjson::dom::array array = _value.get_array().value_unsafe();
        for (simdjson::dom::element element : array) visit(i++, SimdjsonValue(element));
    }
    Members members() const {
        Members list;
        const simdjson::dom::object object = _value.get_object().value_unsafe();
        list.reserve(object.size());
        bool ordered = true;
        for (simdjson::dom::key_value_pair member : object) {
            if (!list.empty() && !(list.back().first < member.key)) ordered = false;
            list.emplace_back(member.key, SimdjsonValue(member.value));
        }
        if (ordered) return list;
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Of equal keys the last one stays, as nlohmann-json keeps it.
        Members unique;
        unique.reserve(list.size());
        for (auto& member : list) {
            if (!unique.empty() && unique.back().first == member.first) unique.back() = member;
            else unique.push_back(member);
        }
        return unique;
    }
    bool find(std::string_view key, SimdjsonValue& found) const {
        if (!isObject()) return false;
        bool any = false;
        const simdjson::dom::object object = _value.get_object().value_unsafe();
        for (simdjson::dom::key_value_pair member : object)
            if (member.key == key) {
                found = SimdjsonValue(member.value);
                any = true;
            }
        return any;
    }
    // The value as nlohmann-json would have parsed it.
    nlohmann::json json() const;

private:
    simdjson::dom::element _value;
};

}  // namespace Engine
#endif
