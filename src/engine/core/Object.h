#pragma once
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class FieldVisitor;

// Shared flag that outlives its object so that references can tell it is gone.
struct Liveness {
    bool alive = true;
};

// Base of every engine object: scene objects, transforms, components, assets.
class Object {
public:
    explicit Object(std::string name = {});
    // An object that lives and dies with another (a scene object's transform).
    explicit Object(const Object& lifeOf, int);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Components and transforms answer with their scene object's name.
    virtual const std::string& name() const { return _name; }
    virtual void name(std::string value) { _name = std::move(value); }

    bool alive() const { return _life->alive; }
    const std::shared_ptr<const Liveness>& life() const { return _lifeView; }

    // The authored fields, listed once; drives reading, copying and validation.
    virtual void Fields(FieldVisitor&) {}
    // Called once content has read every field (and resolved every reference)
    // of the file, since readers assign fields after Fields() has listed them:
    // derives what follows from the fields, and throws a ContentError naming
    // `file` and a field below `pointer` (this object's place in the file) when
    // fields that each read well do not fit together (an index past the end).
    virtual void FieldsRead(const std::string& file, const std::string& pointer) {
        (void)file;
        (void)pointer;
    }

private:
    std::string _name;
    std::shared_ptr<Liveness> _life;
    std::shared_ptr<const Liveness> _lifeView;
};

// Liveness of any pointer: engine objects directly, interfaces through the
// object that implements them.
template <class T>
std::shared_ptr<const Liveness> LifeOf(T* pointer) {
    if (!pointer) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return pointer->life();
    } else {
        const Object* object = dynamic_cast<const Object*>(pointer);
        return object ? object->life() : nullptr;
    }
}

// A reference that reads as none once its object has been destroyed.
// Nothing keeps a raw pointer to an engine object across frames; use this.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : _life(LifeOf(pointer)), _pointer(pointer) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return _life && _life->alive ? _pointer : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    // A plain pointer too: with only the const one, clang finds the built-in
    // pointer comparison (through operator T*) just as good.
    bool operator==(T* other) const { return get() == other; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<const Liveness> _life;
    T* _pointer = nullptr;
};

}  // namespace Engine
