#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Quarn {

// One shared object: an engine object (which reads as none once destroyed)
// or a plain object derived from Engine::Serializable (models, behaviours).
class SharedLink {
public:
    template <class U>
        requires std::is_base_of_v<Engine::Object, U> || std::is_base_of_v<Engine::Serializable, U>
    SharedLink(U* target) {
        if constexpr (std::is_base_of_v<Engine::Object, U>) {
            _object = target;
            if (target) _life = target->life();
        } else {
            _plain = target;
        }
    }

    // The object as a T (a base class or an implemented interface), or null.
    template <class T>
    T* As() const {
        if (_object) return _life->alive ? dynamic_cast<T*>(_object) : nullptr;
        return _plain ? dynamic_cast<T*>(_plain) : nullptr;
    }
    bool empty() const { return !_object && !_plain; }
    // The same object (a destroyed engine object is not its address's successor).
    bool operator==(const SharedLink&) const = default;

private:
    Engine::Object* _object = nullptr;
    std::shared_ptr<const Engine::Liveness> _life;
    Engine::Serializable* _plain = nullptr;
};

// Type-erased "is a T" test, for lookups through virtual calls.
using LinkMatch = void* (*)(const SharedLink&);
template <class T>
void* MatchLink(const SharedLink& link) {
    static_assert(std::is_polymorphic_v<T>, "links are looked up by a polymorphic class or interface");
    return link.As<T>();
}

// An ordered list of shared objects, searched from the first entry.
class LinkList {
public:
    explicit LinkList(size_t capacity = 0) { _links.reserve(capacity); }

    // The first entry that is a T (as `match` tests it), skipping empty and
    // destroyed ones; null when none is.
    void* Find(LinkMatch match) const;
    template <class T>
    T* Find() const {
        return static_cast<T*>(Find(&MatchLink<T>));
    }
    // Appends; duplicates are kept.
    void Add(SharedLink link) { _links.push_back(std::move(link)); }
    // Removes the first equal entry; nothing when absent.
    void Remove(const SharedLink& link);
    void Clear() { _links.clear(); }

private:
    std::vector<SharedLink> _links;
};

}  // namespace Quarn
