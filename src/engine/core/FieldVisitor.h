#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

class FieldVisitor;
class SceneObject;
class Transform;
class Component;

// A layer mask: bit i stands for layer i. Authored as an integer or as a
// list of layer names.
struct LayerMask {
    int value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }
    bool operator==(const LayerMask&) const = default;
};

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, Enum, Mask, Ref, Array, Record, Poly };

struct FieldRef;

// How to handle one C++ field type without knowing it: one static instance
// per type, made by FieldTypeOf<T>().
struct FieldType {
    FieldKind kind;
    std::string name;  // for messages
    void (*assign)(void* dst, const void* src) = nullptr;  // plain values
    // Enum
    long long (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, long long) = nullptr;
    // Ref: set fails (false) when the object is of the wrong type.
    Object* (*getRef)(const void*) = nullptr;
    bool (*setRef)(void*, Object*) = nullptr;
    // Array
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    FieldRef (*element)(void*, size_t);
    // Record: visits the record's fields.
    void (*visit)(void*, FieldVisitor&) = nullptr;
    // Poly (std::unique_ptr<T> of a Serializable base): the held type, or null.
    const TypeInfo* (*heldType)(const void*) = nullptr;
    // Makes a new held object of the given type; false if it is not a T.
    bool (*create)(void*, const TypeInfo*) = nullptr;
    void (*reset)(void*) = nullptr;
};

struct FieldRef {
    void* pointer;
    const FieldType* type;
};

template <class T>
const FieldType& FieldTypeOf();

// Receives each field of an object under its authored name. Objects list
// their fields once, in Fields(FieldVisitor&): `v("_speed", _speed);`
// Supported: bool, int, float, std::string, enums, glm::vec2/3/4, glm::quat,
// LayerMask, Ref<T>, std::vector of these, records (structs with a
// `void Fields(FieldVisitor&)`) and std::unique_ptr<T> of Serializable classes.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    template <class T>
    void operator()(const char* name, T& field) {
        Field(name, FieldRef{&field, &FieldTypeOf<T>()});
    }
    virtual void Field(const char* name, FieldRef field) = 0;
};

// Lists the fields of an object or record.
struct FieldList : FieldVisitor {
    FieldList() { fields.reserve(16); }  // one allocation for the usual handful of fields
    std::vector<std::pair<const char*, FieldRef>> fields;
    void Field(const char* name, FieldRef field) override { fields.emplace_back(name, field); }
};

// Resolves a referenced object to the expected type: directly, or through a
// scene object's component (or transform), or a component's scene object.
template <class T>
T* CastObject(Object* object);

namespace Detail {
template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsUnique : std::false_type {};
template <class T>
struct IsUnique<std::unique_ptr<T>> : std::true_type {
    using Held = T;
};

template <class T>
FieldType MakeFieldType() {
    FieldType type{};
    type.name = TypeName<T>();
    if constexpr (std::is_copy_assignable_v<T>)
        type.assign = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
    if constexpr (std::is_same_v<T, bool>) type.kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<T, int>) type.kind = FieldKind::Int;
    else if constexpr (std::is_same_v<T, float>) type.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<T, std::string>) type.kind = FieldKind::String;
    else if constexpr (std::is_same_v<T, glm::vec2>) type.kind = FieldKind::Vec2;
    else if constexpr (std::is_same_v<T, glm::vec3>) type.kind = FieldKind::Vec3;
    else if constexpr (std::is_same_v<T, glm::vec4>) type.kind = FieldKind::Vec4;
    else if constexpr (std::is_same_v<T, glm::quat>) type.kind = FieldKind::Quat;
    else if constexpr (std::is_same_v<T, LayerMask>) type.kind = FieldKind::Mask;
    else if constexpr (std::is_enum_v<T>) {
        type.kind = FieldKind::Enum;
        type.getInt = [](const void* p) { return static_cast<long long>(*static_cast<const T*>(p)); };
        type.setInt = [](void* p, long long v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        type.kind = FieldKind::Ref;
        type.getRef = [](const void* p) -> Object* {
            Target* target = static_cast<const T*>(p)->get();
            if constexpr (std::is_base_of_v<Object, Target>) return target;
            else return dynamic_cast<Object*>(target);
        };
        type.setRef = [](void* p, Object* object) {
            Target* target = object ? CastObject<Target>(object) : nullptr;
            *static_cast<T*>(p) = Ref<Target>(target);
            return object == nullptr || target != nullptr;
        };
    } else if constexpr (IsVector<T>::value) {
        using Element = typename IsVector<T>::Element;
        type.kind = FieldKind::Array;
        type.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        type.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        type.element = [](void* p, size_t i) {
            return FieldRef{&(*static_cast<T*>(p))[i], &FieldTypeOf<Element>()};
        };
        if constexpr (!std::is_copy_assignable_v<Element> || HasFields<Element> || IsRef<Element>::value)
            type.assign = nullptr;
    } else if constexpr (IsUnique<T>::value) {
        using Held = typename IsUnique<T>::Held;
        static_assert(std::is_base_of_v<Serializable, Held>, "held objects must be Serializable");
        type.kind = FieldKind::Poly;
        type.heldType = [](const void* p) -> const TypeInfo* {
            const Held* held = static_cast<const T*>(p)->get();
            return held ? held->typeInfo() : nullptr;
        };
        type.create = [](void* p, const TypeInfo* info) {
            if (!info || !info->createPlain) return false;
            std::unique_ptr<Serializable> made(info->createPlain());
            Held* held = dynamic_cast<Held*>(made.get());
            if (!held) return false;
            made.release();
            static_cast<T*>(p)->reset(held);
            held->typeInfo(info);
            return true;
        };
        type.reset = [](void* p) { static_cast<T*>(p)->reset(); };
        type.visit = [](void* p, FieldVisitor& v) {
            if (Held* held = static_cast<T*>(p)->get()) held->Fields(v);
        };
    } else if constexpr (HasFields<T>) {
        type.kind = FieldKind::Record;
        type.visit = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); };
        type.assign = nullptr;  // records are copied field by field (references remap)
    } else {
        static_assert(sizeof(T) == 0, "unsupported field type");
    }
    return type;
}
}  // namespace Detail

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type = Detail::MakeFieldType<T>();
    return type;
}

}  // namespace Engine
