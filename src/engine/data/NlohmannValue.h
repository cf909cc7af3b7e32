#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// A read-only view of a parsed nlohmann-json value, with the same operations
// as SimdjsonValue, so one field reader serves both (JsonFields, Content).
class NlohmannValue {
public:
    using Members = std::vector<std::pair<std::string_view, NlohmannValue>>;

    NlohmannValue() = default;
    explicit NlohmannValue(const nlohmann::json& value) : _value(&value) {}

    bool isNull() const { return _value->is_null(); }
    bool isBool() const { return _value->is_boolean(); }
    bool isNumber() const { return _value->is_number(); }
    bool isInteger() const { return _value->is_number_integer(); }
    bool isString() const { return _value->is_string(); }
    bool isArray() const { return _value->is_array(); }
    bool isObject() const { return _value->is_object(); }

    bool getBool() const { return _value->get<bool>(); }
    double getDouble() const { return _value->get<double>(); }
    long long getInteger() const { return _value->get<long long>(); }
    std::string_view getString() const { return _value->get_ref<const std::string&>(); }

    // Elements of an array, members of an object.
    std::size_t size() const { return _value->size(); }
    // Calls visit(index, element) for each element of an array.
    template <class Visit>
    void forEachElement(Visit visit) const {
        std::size_t i = 0;
        for (const nlohmann::json& element : *_value) visit(i++, NlohmannValue(element));
    }
    // An object's members in key order (nlohmann-json keeps them so).
    Members members() const {
        Members list;
        list.reserve(_value->size());
        for (const auto& item : _value->items()) list.emplace_back(item.key(), NlohmannValue(item.value()));
        return list;
    }
    // An object's member, or false.
    bool find(std::string_view key, NlohmannValue& found) const {
        auto at = _value->find(std::string(key));
        if (at == _value->end()) return false;
        found = NlohmannValue(*at);
        return true;
    }
    const nlohmann::json& json() const { return *_value; }

private:
    const nlohmann::json* _value = nullptr;
};

}  // namespace Engine
