#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Object;
class Component;
class FieldVisitor;

// Base of plain serializable objects that a field may hold by their base
// class, the concrete class chosen by name in the data (behaviours, AIs).
struct TypeInfo;
class Serializable {
public:
    virtual ~Serializable() = default;
    virtual void Fields(FieldVisitor&) {}
    // The registered class it was made as (by content), or null when made in code.
    const TypeInfo* typeInfo() const { return _typeInfo; }
    void typeInfo(const TypeInfo* info) { _typeInfo = info; }

private:
    const TypeInfo* _typeInfo = nullptr;
};

// Life-cycle calls that are dispatched from lists, one list per call.
enum class Phase { Update, LateUpdate, FixedUpdate, Focus, Gui, Count };
constexpr int PhaseCount = static_cast<int>(Phase::Count);

std::string DemangledName(const std::type_info& type);

// The full namespace-qualified name of a C++ type ("Client::Players::Gun").
template <class T>
const std::string& TypeName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

// What the engine knows of a registered class: its name, how to make one,
// its execution-order class and which life-cycle calls it overrides.
struct TypeInfo {
    enum class Kind { Component, Asset, Plain };

    std::string name;
    Kind kind = Kind::Plain;
    int executionOrder = 0;
    int sequence = 0;  // order of first use; ties execution-order classes
    Object* (*createObject)() = nullptr;
    Serializable* (*createPlain)() = nullptr;
    bool overrides[PhaseCount] = {};
    // Update, LateUpdate, FixedUpdate over a run of components of this type
    // (null entries are skipped), so the calls can be inlined.
    void (*call[3])(Component* const* members, size_t count) = {};

    bool Overrides(Phase phase) const { return overrides[static_cast<int>(phase)]; }
};

namespace Detail {
int NextTypeSequence();
void AddToRegistry(const TypeInfo& info);

template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; }) return T::ExecutionOrder;
    else return 0;
}

template <class T>
TypeInfo MakeTypeInfo();
}  // namespace Detail

// One TypeInfo per class, made on first use.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = Detail::MakeTypeInfo<T>();
    return info;
}

// Types by qualified name, for reading content. Registration is explicit:
// each module has a Register...Types() function.
class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Register() {
        const TypeInfo& info = TypeOf<T>();
        Detail::AddToRegistry(info);
        return info;
    }
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace Engine
