#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"

namespace Engine {

class Project;

// What reading fields from JSON needs besides the text: where it comes from
// (for messages), the ids of the file's objects, and how to load assets.
struct JsonReadContext {
    std::string file;
    const Project* project = nullptr;  // layer names for masks
    std::unordered_map<std::string, Object*> ids;
    std::function<Object*(const std::string& path)> loadAsset;
    // Saved data ignores members it does not know; content reports them.
    bool ignoreUnknown = false;
};

// Reads the members present in `json` into the fields of a record or object;
// fields without a member keep their values. Throws ContentError naming the
// file and the JSON pointer of the faulty member. Members named in `skip`
// (reserved keys of the container) are left alone.
void ReadFields(FieldRef target, const nlohmann::json& json, JsonReadContext& context, const std::string& pointer,
                std::initializer_list<const char*> skip = {});
void ReadObjectFields(Object& object, const nlohmann::json& json, JsonReadContext& context, const std::string& pointer,
                      std::initializer_list<const char*> skip = {});

// The same over a view of a parsed value (NlohmannValue; SimdjsonValue, which
// reads simdjson's document in place); both give the same fields and faults.
template <class Value>
void ReadObjectFieldsOf(Object& object, const Value& json, JsonReadContext& context, const std::string& pointer,
                        std::initializer_list<const char*> skip = {});

// Single values as fields read them, for containers that are not field
// lists (the transform of a scene node); faults name `file` and `pointer`.
template <class Value>
float ReadFloat(const Value& value, const std::string& file, const std::string& pointer);
template <class Value>
glm::vec3 ReadVector3(const Value& value, const std::string& file, const std::string& pointer);
// Euler degrees [x, y, z] or a nonzero quaternion [x, y, z, w], made unit length.
template <class Value>
glm::quat ReadRotation(const Value& value, const std::string& file, const std::string& pointer);

// Writes every field; references to assets as {"asset": path}, others as null.
nlohmann::json WriteFields(FieldRef source);
nlohmann::json WriteObjectFields(Object& object);

template <class T>
FieldRef FieldRefOf(T& value) {
    return FieldRef{&value, &FieldTypeOf<T>()};
}

}  // namespace Engine
