#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// Code listeners of a widget's event, beside its authored response list. Listeners run in the
// order they were added; one may remove itself, or another, while the event runs.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        _listeners.emplace_back(_nextId, std::move(listener));
        return _nextId++;
    }
    void Remove(int id) {
        for (auto& entry : _listeners) {
            if (entry.first == id) {
                entry.second = nullptr;
            }
        }
        Compact();
    }
    void RemoveAll() {
        for (auto& entry : _listeners) {
            entry.second = nullptr;
        }
        Compact();
    }
    bool Empty() const { return _listeners.empty(); }

    void Invoke(Args... args) {
        ++_invoking;
        // Listeners added while this runs wait for the next time.
        const size_t count = _listeners.size();
        for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
            if (_listeners[i].second) {
                _listeners[i].second(args...);
            }
        }
        --_invoking;
        Compact();
    }

private:
    void Compact() {
        if (_invoking == 0) {
            std::erase_if(_listeners, [](const auto& entry) { return !entry.second; });
        }
    }

    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
    int _invoking = 0;
};

} // namespace engine::ui
