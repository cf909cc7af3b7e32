#pragma once
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "game/framework/EventChannelList.h"
#include "game/framework/LinkList.h"

// What a component asks for its collaborators, once, in its creation step.
// Found on the component's own scene object or its nearest ancestor
// (GetComponentInParent<IInjector>()); SharedObject is the implementation.
class IInjector {
public:
    virtual ~IInjector() = default;

    // The first object of the process-wide registry that is a T, or null.
    template <class T>
    T* GetExternalLink() {
        return static_cast<T*>(FindExternalLink(&Quarn::MatchLink<T>));
    }
    // The object registered under `name` if it is a T, else null; throws
    // std::out_of_range when no object is registered under the name.
    template <class T>
    T* GetExternalLink(const std::string& name) {
        return static_cast<T*>(FindExternalLink(&Quarn::MatchLink<T>, name));
    }
    // The first internal link of the owner that is a T, never null. A plain
    // class (a Serializable) is made on the first request and kept; an
    // engine object or interface that was not added throws
    // "SharedObject.GetInternalLink(NotFindLink <qualified type name>)".
    template <class T>
    T* GetInternalLink() {
        return static_cast<T*>(FindInternalLink(LinkQuery::Of<T>()));
    }
    // The process-wide channel for the record type.
    template <class T>
    Quarn::CustomEvent::OrderableEvent<T>& GetExternalEvent() {
        return externalEvents().template Get<T>();
    }
    // The owner's own channel for the record type.
    template <class T>
    Quarn::CustomEvent::OrderableEvent<T>& GetInternalEvent() {
        return internalEvents().template Get<T>();
    }

protected:
    // An internal-link request without its type: the test, how to make one
    // (null for engine objects and interfaces) and the name for the error.
    struct LinkQuery {
        Quarn::LinkMatch match;
        Engine::Serializable* (*create)();
        const std::string& (*typeName)();

        template <class T>
        static LinkQuery Of() {
            constexpr bool plain = !std::is_base_of_v<Engine::Object, T> && !std::is_abstract_v<T>;
            static_assert(!plain || std::is_base_of_v<Engine::Serializable, T>,
                          "plain internal links derive from Engine::Serializable");
            LinkQuery query{&Quarn::MatchLink<T>, nullptr, &Engine::TypeName<T>};
            if constexpr (plain) query.create = []() -> Engine::Serializable* { return new T(); };
            return query;
        }
    };

    virtual void* FindExternalLink(Quarn::LinkMatch match) = 0;
    virtual void* FindExternalLink(Quarn::LinkMatch match, const std::string& name) = 0;
    virtual void* FindInternalLink(const LinkQuery& query) = 0;
    virtual Quarn::EventChannelList& externalEvents() = 0;
    virtual Quarn::EventChannelList& internalEvents() = 0;
};
