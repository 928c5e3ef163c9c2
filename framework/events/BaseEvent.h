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

    BaseEvent() {
        _eventListeners.reserve(8);
        _raiseCursors.reserve(4);
    }

    void Raise(T item) {
        // Raises nest (a response may raise the same channel); each keeps its place in
        // _raiseCursors, which an unregistering listener adjusts.
        const size_t depth = _raiseCursors.size();
        _raiseCursors.push_back(static_cast<int>(_eventListeners.size()) - 1);
        for (; _raiseCursors[depth] >= 0; --_raiseCursors[depth]) {
            const int index = _raiseCursors[depth];
            if (index < static_cast<int>(_eventListeners.size())) {
                _eventListeners[static_cast<size_t>(index)]->OnEventRaised(item);
            }
        }
        _raiseCursors.pop_back();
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
        for (int& cursor : _raiseCursors) {
            if (removed < cursor) {
                --cursor;
            }
        }
    }

    int ListenerCount() const { return static_cast<int>(_eventListeners.size()); }

private:
    std::vector<Listener*> _eventListeners;
    // The next listener index of every raise under way, outermost first.
    std::vector<int> _raiseCursors;
};

} // namespace PlimsettGame::EventBroadcastSystem::Events
