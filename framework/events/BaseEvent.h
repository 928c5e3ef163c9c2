#pragma once

#include "engine/data/DataAsset.h"
#include "framework/events/IGameEventListener.h"

#include <algorithm>
#include <vector>

namespace PlimsettGame::EventBroadcastSystem::Events {

// An event channel: a shared asset holding its listeners. Raising runs them last-registered
// first, reading the live list at every step, so a listener added during a raise waits for the
// next one and a listener removing itself does not disturb the rest. A listener removed during a
// raise before its turn is skipped (the walk steps over the gap) rather than shifting the others.
template <typename T>
class BaseEvent : public engine::DataAsset {
public:
    using Listener = Listeners::IGameEventListener<T>;

    BaseEvent() { _eventListeners.reserve(8); }

    void Raise(T item) {
        RaiseCursor cursor{static_cast<int>(_eventListeners.size()) - 1, this};
        for (; cursor.index >= 0; --cursor.index) {
            if (cursor.index < static_cast<int>(_eventListeners.size())) {
                _eventListeners[static_cast<size_t>(cursor.index)]->OnEventRaised(item);
            }
        }
    }

    void RegisterListener(Listener* listener) {
        if (std::find(_eventListeners.begin(), _eventListeners.end(), listener) == _eventListeners.end()) {
            _eventListeners.push_back(listener);
        }
    }

    void UnregisterListener(Listener* listener) {
        const auto it = std::find(_eventListeners.begin(), _eventListeners.end(), listener);
        if (it == _eventListeners.end()) {
            return;
        }
        const int removed = static_cast<int>(it - _eventListeners.begin());
        _eventListeners.erase(it);
        // Raises in progress: entries below their position moved down by one.
        for (RaiseCursor* cursor = _innermostRaise; cursor != nullptr; cursor = cursor->outer) {
            if (removed < cursor->index) {
                --cursor->index;
            }
        }
    }

    int ListenerCount() const { return static_cast<int>(_eventListeners.size()); }

private:
    // Raises nest (a response may raise the same channel); each keeps its place here.
    struct RaiseCursor {
        int index;
        BaseEvent* owner;
        RaiseCursor* outer;
        RaiseCursor(int start, BaseEvent* channel)
            : index(start), owner(channel), outer(channel->_innermostRaise) {
            owner->_innermostRaise = this;
        }
        ~RaiseCursor() { owner->_innermostRaise = outer; }
        RaiseCursor(const RaiseCursor&) = delete;
        RaiseCursor& operator=(const RaiseCursor&) = delete;
    };

    std::vector<Listener*> _eventListeners;
    RaiseCursor* _innermostRaise = nullptr;
};

} // namespace PlimsettGame::EventBroadcastSystem::Events
