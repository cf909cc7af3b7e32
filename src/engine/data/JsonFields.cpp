/*
 * Moves values between JSON and C++ objects through type-erased field descriptions: a FieldRef
 * pairs a pointer with a FieldType, whose kind selects the conversion. Reading is a recursion
 * between ReadMembers, which matches JSON keys to an object's field list, and ReadField, which
 * converts one value and goes back to ReadMembers for nested records. Values are stored as they
 * are met, so a ContentError thrown midway leaves the earlier fields already changed. The ids in
 * the context must be filled before reading starts, because references are looked up on the spot.
 * Writing runs the same field lists the other way through WriteField and always yields
 * nlohmann-json.
 */
#include "engine/data/JsonFields.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/Math.h"
#include "engine/core/Project.h"
#include "engine/data/NlohmannValue.h"
#include "engine/data/SimdjsonValue.h"

namespace Engine {

namespace {
using nlohmann::json;

// The JSON pointer of the member being read; the text is built only when a
// fault is reported, so reading pays nothing for it.
struct Path {
    const std::string* root = nullptr;
    // Points at the caller's Path, usually a temporary on the stack, so a Path is valid only
    // during the call it is passed to and must not be stored.
    const Path* parent = nullptr;
    // A view of the key text held elsewhere, which must outlive this Path.
    std::string_view key;
    bool isMember = false;
    size_t index = 0;

    static Path Root(const std::string& pointer) { return Path{&pointer, nullptr, {}, false, 0}; }
    Path Member(std::string_view name) const { return Path{nullptr, this, name, true, 0}; }
    Path Element(size_t i) const { return Path{nullptr, this, {}, false, i}; }
    // Walks up to the root and appends one step per level: root "/objects/0", Member("points"),
    // Element(2) gives "/objects/0/points/2". A root of "" stands for the whole document.
    std::string str() const {
        if (root) return *root;
        std::string head = parent ? parent->str() : std::string();
        return head + "/" + (isMember ? std::string(key) : std::to_string(index));
    }
};

// Being noreturn, it lets readers that return a value end a branch with Fail and go on afterwards
// as if the check had passed.
[[noreturn]] void Fail(const std::string& file, const Path& path, const std::string& message) {
    throw ContentError(file, path.str(), message);
}

[[noreturn]] void Fail(const JsonReadContext& context, const Path& path, const std::string& message) {
    Fail(context.file, path, message);
}

template <class Value>
float ReadNumber(const Value& value, const std::string& file, const Path& pointer) {
    if (!value.isNumber()) Fail(file, pointer, "expected a number");
    // Beyond a float's range the value would turn infinite, and be written as null.
    double number = value.getDouble();
    // Tested while still a double, before the narrowing: 1e39 is a valid double but is refused
    // here. Values too small for a float are not refused and round towards zero.
    if (std::fabs(number) > std::numeric_limits<float>::max()) Fail(file, pointer, "number out of a float's range");
    return static_cast<float>(number);
}

template <int N, class Value>
glm::vec<N, float> ReadVector(const Value& value, const std::string& file, const Path& pointer) {
    // The exact length is checked first, which also keeps the index below within the N components.
    if (!value.isArray() || value.size() != N) Fail(file, pointer, "expected an array of " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    value.forEachElement([&](size_t i, const Value& element) { v[int(i)] = ReadNumber(element, file, pointer.Element(i)); });
    return v;
}

// Accepts hex text, three numbers (alpha becomes 1) or four numbers. WriteField writes four
// numbers whichever form was read.
template <class Value>
glm::vec4 ReadColour(const Value& value, const std::string& file, const Path& pointer) {
    if (value.isString()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string text(value.getString());
        // Every digit is checked before std::stoi, which would otherwise accept a sign or leading
        // space, or throw an exception of its own instead of a ContentError.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            // Starting from all ones leaves alpha at 1 when the text has only six digits.
            glm::vec4 colour(1);
            // Each step takes two digits: "#ff8000" has size 7, so i is 0, 2 and 4, giving 255,
            // 128 and 0, that is (1, 0.502, 0, 1). With size 9, i also reaches 6 and sets alpha.
            for (size_t i = 0; i + 1 < text.size(); i += 2)
                colour[i / 2] = static_cast<float>(std::stoi(text.substr(1 + i, 2), nullptr, 16)) / 255.0f;
            return colour;
        }
        Fail(file, pointer, "expected a colour \"#rrggbb\" or an array of 4 numbers");
    }
    if (value.isArray() && value.size() == 3) return glm::vec4(ReadVector<3>(value, file, pointer), 1);
    return ReadVector<4>(value, file, pointer);
}

// Euler degrees [x, y, z], or a quaternion [x, y, z, w] of any length but
// zero, which is no rotation at all. The quaternion is scaled to unit length
// in double: in float the squares of very large or very small components
// overflow or vanish.
template <class Value>
glm::quat ReadRotationAt(const Value& value, const std::string& file, const Path& pointer) {
    // The element count alone decides the meaning: three numbers are Euler degrees, four are a
    // quaternion.
    if (value.isArray() && value.size() == 3) return Math::Euler(ReadVector<3>(value, file, pointer));
    if (!value.isArray() || value.size() != 4) Fail(file, pointer, "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    glm::vec4 q = ReadVector<4>(value, file, pointer);
    double lengthSquared = 0;
    for (int i = 0; i < 4; ++i) lengthSquared += double(q[i]) * double(q[i]);
    // Must come before the division below, which would otherwise produce NaN components.
    if (!(lengthSquared > 0)) Fail(file, pointer, "a zero quaternion is not a rotation");
    double length = std::sqrt(lengthSquared);
    // The constructor takes w first, while the JSON order is x, y, z, w. [0, 0, 0, 2] has length 2
    // and becomes w = 1, the identity.
    return glm::quat(float(q.w / length), float(q.x / length), float(q.y / length), float(q.z / length));
}

bool Skipped(std::string_view key, std::initializer_list<const char*> skip) {
    for (const char* name : skip)
        if (key == name) return true;
    return false;
}

// The string of an object that holds exactly one member, `key`, with a string.
template <class Value>
bool SoleString(const Value& value, std::string_view key, std::string& text) {
    if (!value.isObject()) return false;
    auto members = value.members();
    // Exactly one member is required, so {"ref": "a", "asset": "b"} matches neither form and is
    // reported as a fault rather than one of the two being chosen. `text` is written only on
    // success.
    if (members.size() != 1 || members[0].first != key || !members[0].second.isString()) return false;
    text = members[0].second.getString();
    return true;
}

// Declared ahead because ReadMembers and ReadField call each other.
template <class Value>
void ReadField(FieldRef field, const Value& value, JsonReadContext& context, const Path& pointer);

// Driven by the keys in the JSON, not by the field list: a field the JSON leaves out keeps the
// value it already has, which is how defaults survive and how a partial set of fields can be laid
// over an object.
template <class Value>
void ReadMembers(FieldList& list, const Value& value, JsonReadContext& context, const Path& pointer,
                 std::initializer_list<const char*> skip) {
    if (!value.isObject()) {
        std::string at = pointer.str();
        // The pointer of a whole document is empty, so "/" is shown to keep a place in the
        // message.
        throw ContentError(context.file, at.empty() ? "/" : at, "expected an object");
    }
    for (const auto& item : value.members()) {
        const std::string_view key = item.first;
        const Value& member = item.second;
        // Comes before the lookup: skipped keys belong to the caller, such as "type", and would
        // otherwise be reported as unknown fields.
        if (Skipped(key, skip)) continue;
        auto found = std::find_if(list.fields.begin(), list.fields.end(),
                                  [&key](const auto& entry) { return key == entry.first; });
        if (found == list.fields.end()) {
            if (context.ignoreUnknown) continue;
            Fail(context, pointer.Member(key), "unknown field");
        }
        ReadField(found->second, member, context, pointer.Member(key));
    }
}

template <class Value>
void ReadField(FieldRef field, const Value& value, JsonReadContext& context, const Path& pointer) {
    const FieldType& type = *field.type;
    void* p = field.pointer;
    // Each case casts the untyped pointer to the C++ type its kind stands for, so the kind and the
    // pointed-to object must agree.
    switch (type.kind) {
        case FieldKind::Bool:
            if (!value.isBool()) Fail(context, pointer, "expected true or false");
            *static_cast<bool*>(p) = value.getBool();
            return;
        case FieldKind::Int: {
            if (!value.isNumber()) Fail(context, pointer, "expected an integer");
            double number = value.getDouble();
            // The value is judged as a double, which holds every 32-bit integer exactly: 3.0
            // passes, 2.5 and 3000000000 do not. The range is checked before the cast because
            // converting an out-of-range double to int is undefined.
            if (std::floor(number) != number || number < INT_MIN || number > INT_MAX)
                Fail(context, pointer, "expected a 32-bit integer");
            *static_cast<int*>(p) = static_cast<int>(number);
            return;
        }
        case FieldKind::Float:
            *static_cast<float*>(p) = ReadNumber(value, context.file, pointer);
            return;
        case FieldKind::String:
            if (!value.isString()) Fail(context, pointer, "expected a string");
            *static_cast<std::string*>(p) = value.getString();
            return;
        case FieldKind::Vec2: *static_cast<glm::vec2*>(p) = ReadVector<2>(value, context.file, pointer); return;
        case FieldKind::Vec3: *static_cast<glm::vec3*>(p) = ReadVector<3>(value, context.file, pointer); return;
        case FieldKind::Vec4: *static_cast<glm::vec4*>(p) = ReadColour(value, context.file, pointer); return;
        case FieldKind::Quat: *static_cast<glm::quat*>(p) = ReadRotationAt(value, context.file, pointer); return;
        case FieldKind::Enum:
            if (!value.isInteger()) Fail(context, pointer, "expected an integer");
            // Goes through the type's own setter because the enum's C++ type is not known here.
            type.setInt(p, value.getInteger());
            return;
        case FieldKind::Mask: {
            LayerMask& mask = *static_cast<LayerMask*>(p);
            if (value.isInteger()) {
                mask.value = static_cast<int>(value.getInteger());
                return;
            }
            if (!value.isArray()) Fail(context, pointer, "expected a layer mask: an integer or an array of layer names");
            // Cleared first, so the array replaces the old mask and an empty array selects no
            // layers. Names for layers 3 and 5 give 8 | 32 = 40.
            mask.value = 0;
            value.forEachElement([&](size_t i, const Value& name) {
                Path at = pointer.Element(i);
                if (!name.isString()) Fail(context, at, "expected a layer name");
                const std::string layerName(name.getString());
                // Without a project no name can be resolved, so every name is a fault; the integer
                // form above still works.
                int layer = context.project ? context.project->NameToLayer(layerName) : -1;
                if (layer < 0) Fail(context, at, "unknown layer \"" + layerName + "\"");
                mask.value |= 1 << layer;
            });
            return;
        }
        case FieldKind::Ref: {
            Object* target = nullptr;
            std::string id, asset;
            // Null needs no lookup: target stays null and goes to setRef like any other result.
            if (value.isNull()) {
            } else if (SoleString(value, "ref", id)) {
                auto found = context.ids.find(id);
                if (found == context.ids.end()) Fail(context, pointer, "dangling reference \"" + id + "\"");
                target = found->second;
            } else if (SoleString(value, "asset", asset)) {
                if (!context.loadAsset) Fail(context, pointer, "assets cannot be referenced here");
                try {
                    target = context.loadAsset(asset);
                } catch (const ContentError& inner) {
                    // Reported again at the referring field, with the asset's own message inside,
                    // so that both places can be found.
                    Fail(context, pointer, inner.what());
                }
                if (!target) Fail(context, pointer, "missing asset \"" + asset + "\"");
            } else {
                Fail(context, pointer, "expected null, {\"ref\": id} or {\"asset\": path}");
            }
            // Object pointers are untyped up to here; setRef refuses a target that does not fit
            // the field's declared type.
            if (!type.setRef(p, target)) Fail(context, pointer, "the referenced object is not a " + type.name);
            return;
        }
        case FieldKind::Array: {
            if (!value.isArray()) Fail(context, pointer, "expected an array");
            // Resized before any element is taken, since element pointers obtained earlier could
            // be left dangling by the resize.
            type.resize(p, value.size());
            value.forEachElement([&](size_t i, const Value& element) {
                ReadField(type.element(p, i), element, context, pointer.Element(i));
            });
            return;
        }
        case FieldKind::Record: {
            FieldList list;
            // Collects references into the record itself, so ReadMembers writes straight into it.
            type.visit(p, list);
            ReadMembers(list, value, context, pointer, {});
            return;
        }
        case FieldKind::Poly: {
            // Null empties the holder, matching the null that WriteField gives for an empty one.
            if (value.isNull()) {
                type.reset(p);
                return;
            }
            Value typeMember;
            if (!value.isObject() || !value.find("type", typeMember) || !typeMember.isString())
                Fail(context, pointer, "expected an object with a \"type\"");
            std::string name(typeMember.getString());
            const TypeInfo* info = TypeRegistry::Find(name);
            constexpr std::string_view typeKey = "type";
            if (!info) Fail(context, pointer.Member(typeKey), "unknown type \"" + name + "\"");
            // The object must exist before visit is called below, as its fields depend on the type
            // just created.
            if (!type.create(p, info)) Fail(context, pointer.Member(typeKey), "\"" + name + "\" is not a " + type.name);
            FieldList list;
            type.visit(p, list);
            // "type" was used above to choose the class and is not one of its fields, so it is
            // skipped.
            ReadMembers(list, value, context, pointer, {"type"});
            return;
        }
    }
}

// Produces forms that ReadField accepts, though not always the form first read: rotations come out
// as quaternions and masks as integers, even if they were authored as Euler angles or layer names.
json WriteField(FieldRef field) {
    const FieldType& type = *field.type;
    const void* p = field.pointer;
    switch (type.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(p);
        case FieldKind::Int: return *static_cast<const int*>(p);
        case FieldKind::Float: return *static_cast<const float*>(p);
        case FieldKind::String: return *static_cast<const std::string*>(p);
        case FieldKind::Vec2: { auto v = *static_cast<const glm::vec2*>(p); return json::array({v.x, v.y}); }
        case FieldKind::Vec3: { auto v = *static_cast<const glm::vec3*>(p); return json::array({v.x, v.y, v.z}); }
        case FieldKind::Vec4: { auto v = *static_cast<const glm::vec4*>(p); return json::array({v.x, v.y, v.z, v.w}); }
        case FieldKind::Quat: { auto q = *static_cast<const glm::quat*>(p); return json::array({q.x, q.y, q.z, q.w}); }
        case FieldKind::Enum: return type.getInt(p);
        case FieldKind::Mask: return static_cast<const LayerMask*>(p)->value;
        case FieldKind::Ref: {
            // Only assets can be named by path. A null reference, or one to an object that is not
            // an Asset, is written as null. The outer braces hold a single key and value pair,
            // which nlohmann-json turns into an object.
            if (auto* asset = dynamic_cast<Asset*>(type.getRef(p))) return json{{"asset", asset->path()}};
            return nullptr;
        }
        case FieldKind::Array: {
            json array = json::array();
            size_t n = type.size(p);
            // The cast is needed because element takes a mutable pointer; the element is only read
            // here.
            for (size_t i = 0; i < n; ++i) array.push_back(WriteField(type.element(const_cast<void*>(p), i)));
            return array;
        }
        case FieldKind::Record:
        case FieldKind::Poly: {
            // Created explicitly as an object so that a record without fields becomes {} rather
            // than null.
            json object = json::object();
            if (type.kind == FieldKind::Poly) {
                const TypeInfo* held = type.heldType(p);
                if (!held) return nullptr;
                // Stores the name that ReadField later passes to TypeRegistry::Find to create the
                // same class.
                object["type"] = held->name;
            }
            FieldList list;
            type.visit(const_cast<void*>(p), list);
            for (auto& [name, member] : list.fields) object[name] = WriteField(member);
            return object;
        }
    }
    return nullptr;
}

// Gives FieldRefOf something with a Fields method to describe, forwarding to the object, so that
// WriteField can handle a whole object as one field. It does not own the object.
struct ObjectFields {
    Object* object;
    void Fields(FieldVisitor& v) { object->Fields(v); }
};
}  // namespace

// This and the next two readers serve values that are not part of a field list; they start a Path
// at the caller's pointer text so that messages give the full position.
template <class Value>
float ReadFloat(const Value& value, const std::string& file, const std::string& pointer) {
    return ReadNumber(value, file, Path::Root(pointer));
}

template <class Value>
glm::vec3 ReadVector3(const Value& value, const std::string& file, const std::string& pointer) {
    return ReadVector<3>(value, file, Path::Root(pointer));
}

template <class Value>
glm::quat ReadRotation(const Value& value, const std::string& file, const std::string& pointer) {
    return ReadRotationAt(value, file, Path::Root(pointer));
}

// Asks the object for its fields, then fills in those the JSON names. `skip` lists keys the caller
// handles itself.
template <class Value>
void ReadObjectFieldsOf(Object& object, const Value& json, JsonReadContext& context, const std::string& pointer,
                        std::initializer_list<const char*> skip) {
    FieldList list;
    object.Fields(list);
    ReadMembers(list, json, context, Path::Root(pointer), skip);
}

// Calls visit without looking at the kind, so the target must be of a type that has one, such as a
// record. A polymorphic target is not created from "type" here as it is in ReadField.
void ReadFields(FieldRef target, const nlohmann::json& json, JsonReadContext& context, const std::string& pointer,
                std::initializer_list<const char*> skip) {
    FieldList list;
    target.type->visit(target.pointer, list);
    ReadMembers(list, NlohmannValue(json), context, Path::Root(pointer), skip);
}

void ReadObjectFields(Object& object, const nlohmann::json& json, JsonReadContext& context, const std::string& pointer,
                      std::initializer_list<const char*> skip) {
    ReadObjectFieldsOf(object, NlohmannValue(json), context, pointer, skip);
}

// The template bodies live in this source file, so other files can link only to the value types
// instantiated here. A further value type needs its own line below.
#define SPELLPATH_JSON_VALUE_READERS(Value)                                                                          \
    template float ReadFloat(const Value&, const std::string&, const std::string&);                                   \
    template glm::vec3 ReadVector3(const Value&, const std::string&, const std::string&);                             \
    template glm::quat ReadRotation(const Value&, const std::string&, const std::string&);                            \
    template void ReadObjectFieldsOf(Object&, const Value&, JsonReadContext&, const std::string&,                     \
                                     std::initializer_list<const char*>);
SPELLPATH_JSON_VALUE_READERS(NlohmannValue)
#ifndef __EMSCRIPTEN__
SPELLPATH_JSON_VALUE_READERS(SimdjsonValue)
#endif
#undef SPELLPATH_JSON_VALUE_READERS

nlohmann::json WriteFields(FieldRef source) { return WriteField(source); }

// The wrapper lives only for this call, which is enough because the returned JSON holds its own
// copies of the values.
nlohmann::json WriteObjectFields(Object& object) {
    ObjectFields wrapper{&object};
    return WriteField(FieldRefOf(wrapper));
}

}  // namespace Engine
