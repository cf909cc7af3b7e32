#pragma once
#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "game/framework/EventOptions.h"

namespace Quarn::CustomEvent {

// A typed event channel. Handlers subscribe under an integer order key; a
// dispatch calls them by ascending key, each key's handlers in subscription
// order, passing the record and one EventOptions by reference.
//
// Changes during a dispatch (from handlers, or nested dispatches):
//  - a handler added under a key the walk has not passed yet (including the
//    key being walked) is called by this dispatch; one added under a key the
//    walk has passed waits for the next dispatch. This holds for keys that
//    did not exist when the dispatch began, too: a new key above the key
//    being walked is visited, a new key below it is not.
//  - a handler deleted before its turn is not called; deleting a handler
//    never makes the walk skip another one (deleted slots are left empty
//    while any dispatch runs and are removed when the outermost one ends).
// Handlers are copied out of the list before each call, so a dispatch never
// touches storage that a subscription has moved or freed.
template <class T>
class OrderableEvent {
public:
    // A handler: an object and one of its methods, as two pointers. Two
    // values are equal when both are, so a freshly bound value deletes the
    // subscribed one. Make one with Quarn::CustomEvent::Bind<&C::Method>(object).
    class Action {
    public:
        using Record = T;

        template <auto Method, class C>
        static Action Of(C* object) {
            return Action(object, [](void* self, T& record, EventOptions& options) {
                (static_cast<C*>(self)->*Method)(record, options);
            });
        }

        void operator()(T& record, EventOptions& options) const { _call(_object, record, options); }
        bool operator==(const Action&) const = default;

    private:
        friend class OrderableEvent;
        using Call = void (*)(void*, T&, EventOptions&);
        // An empty slot left by a deletion during a dispatch: calls nothing,
        // so the walk needs no test for it.
        static void Nothing(void*, T&, EventOptions&) {}
        static Action Empty() { return Action(nullptr, &Nothing); }
        Action(void* object, Call call) : _object(object), _call(call) {}

        void* _object;
        Call _call;
    };

    OrderableEvent() = default;
    OrderableEvent(const OrderableEvent&) = delete;
    OrderableEvent& operator=(const OrderableEvent&) = delete;

    // Appends the handler to the key's list (making the key when absent);
    // a handler added twice is called twice.
    void Add(Action action, int order) { _orderableList[order].push_back(action); }

    // Removes the first equal handler of the key; nothing when none is equal.
    // Throws std::invalid_argument("Invalid order") for a key the channel never had.
    void Del(Action action, int order) {
        auto key = _orderableList.find(order);
        if (key == _orderableList.end()) throw std::invalid_argument("Invalid order");
        std::vector<Action>& list = key->second;
        auto found = std::find(list.begin(), list.end(), action);
        if (found == list.end()) return;
        if (_dispatching > 0) {
            *found = Action::Empty();
            _holes = true;
        } else {
            list.erase(found);
        }
    }

    // Dispatches a copy: handlers' changes do not reach the raiser.
    void Invoke(T record) { InvokeRef(record); }

    // Dispatches the raiser's record: later handlers and the raiser see changes.
    // An error raised by a handler ends the dispatch and reaches the raiser.
    void InvokeRef(T& record) {
        EventOptions options;
        DispatchScope scope(*this);
        for (auto key = _orderableList.begin(); key != _orderableList.end(); ++key) {
            // Map nodes never move, so the list stays put; its length is read
            // anew at every step and each handler copied before its call.
            std::vector<Action>& list = key->second;
            for (size_t i = 0; i < list.size(); ++i) {
                const Action action = list[i];
                action(record, options);
                if (options.needBreak) return;
            }
        }
    }

private:
    struct DispatchScope {
        OrderableEvent& channel;
        explicit DispatchScope(OrderableEvent& c) : channel(c) { ++channel._dispatching; }
        ~DispatchScope() {
            if (--channel._dispatching == 0 && channel._holes) channel.Compact();
        }
    };

    [[gnu::noinline]] void Compact() {
        const Action empty = Action::Empty();
        for (auto& [order, list] : _orderableList) std::erase(list, empty);
        _holes = false;
    }

    std::map<int, std::vector<Action>> _orderableList;
    int _dispatching = 0;  // nesting depth of dispatches in progress
    bool _holes = false;   // a deletion during a dispatch left an empty slot
};

namespace Detail {
template <class Method>
struct HandlerOf;
template <class C, class T>
struct HandlerOf<void (C::*)(T&, EventOptions&)> {
    using Class = C;
    using Record = T;
};
}  // namespace Detail

// A handler bound to `object` and the method given as template argument:
// channel.Add(Bind<&Shield::OnDamage>(this), 90).
template <auto Method>
auto Bind(typename Detail::HandlerOf<decltype(Method)>::Class* object) {
    using Record = typename Detail::HandlerOf<decltype(Method)>::Record;
    return OrderableEvent<Record>::Action::template Of<Method>(object);
}

}  // namespace Quarn::CustomEvent
