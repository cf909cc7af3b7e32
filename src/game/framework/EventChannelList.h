#pragma once
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

#include "game/framework/OrderableEvent.h"

namespace Quarn {

// At most one event channel per record type, made empty on first request.
// Channels never move, so callers keep references to them.
class EventChannelList {
public:
    explicit EventChannelList(size_t capacity = 0) { _channels.reserve(capacity); }

    template <class T>
    CustomEvent::OrderableEvent<T>& Get() {
        for (const Entry& entry : _channels)
            if (*entry.type == typeid(T)) return *static_cast<CustomEvent::OrderableEvent<T>*>(entry.channel.get());
        auto channel = std::make_shared<CustomEvent::OrderableEvent<T>>();
        _channels.push_back(Entry{&typeid(T), channel});
        return *channel;
    }

private:
    struct Entry {
        const std::type_info* type;
        std::shared_ptr<void> channel;
    };
    std::vector<Entry> _channels;
};

}  // namespace Quarn
