#pragma once
#include <stdexcept>
#include <string>

#include "engine/data/JsonFields.h"

namespace Engine {

// Text that is not a JSON object, or a member of the wrong type.
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compact JSON text of an object's fields: member name = field name, no
// whitespace ({"_levelIndex":3}). Reading fills the members present, keeps
// the other fields as they are and ignores unknown members.
class JsonObjectSerializer {
public:
    template <class T>
    static std::string ToJson(T& value) {
        return Write(FieldRefOf(value));
    }
    // Throws JsonFormatError; `value` is unchanged when the text is not an object.
    template <class T>
    static void FromJsonOverwrite(const std::string& text, T& value) {
        Read(text, FieldRefOf(value));
    }

private:
    static std::string Write(FieldRef value);
    static void Read(const std::string& text, FieldRef value);
};

}  // namespace Engine
