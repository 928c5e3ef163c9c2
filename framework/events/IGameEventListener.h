/*
 * The callback through which a channel reaches its listeners without knowing their concrete class.
 */
#pragma once

namespace PlimsettGame::EventBroadcastSystem::Listeners {

template <typename T>
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventRaised(T item) = 0;
};

} // namespace PlimsettGame::EventBroadcastSystem::Listeners
