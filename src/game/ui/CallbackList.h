#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Client::Ui {

// A plain list of callbacks with one argument. Add returns the key that
// removes the callback again. A dispatch calls the callbacks subscribed
// when it began, so a callback may subscribe or unsubscribe any of them.
template <class Arg>
class CallbackList {
public:
    using Callback = std::function<void(Arg)>;

    int Add(Callback callback) {
        _callbacks.emplace_back(++_lastKey, std::move(callback));
        return _lastKey;
    }
    void Remove(int key) {
        std::erase_if(_callbacks, [key](const auto& entry) { return entry.first == key; });
    }

    void Invoke(Arg value) const {
        const auto snapshot = _callbacks;
        for (const auto& [key, callback] : snapshot) callback(value);
    }

private:
    std::vector<std::pair<int, Callback>> _callbacks;
    int _lastKey = 0;
};

}  // namespace Client::Ui
