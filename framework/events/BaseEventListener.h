#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "framework/events/IGameEventListener.h"

namespace PlimsettGame::EventBroadcastSystem::Listeners {

// Follows one channel while enabled and runs its authored responses when the channel is raised.
template <typename T, typename E, typename R>
class BaseEventListener : public engine::Component, public IGameEventListener<T> {
public:
    engine::Ref<E> gameEvent;
    R eventResponse;

    void OnEnable() override {
        if (E* channel = GameEvent()) {
            channel->RegisterListener(this);
        }
    }

    void OnDisable() override {
        if (E* channel = GameEvent()) {
            channel->UnregisterListener(this);
        }
    }

    void OnEventRaised(T item) override { eventResponse.Invoke(item); }

    template <typename Self>
    static void Declare(engine::TypeBuilder<Self>& type) {
        type.Field("gameEvent", &BaseEventListener::gameEvent)
            .Field("eventResponse", &BaseEventListener::eventResponse);
    }

private:
    // A reference to a destroyed channel counts as not set.
    E* GameEvent() const { return gameEvent.Get(); }
};

} // namespace PlimsettGame::EventBroadcastSystem::Listeners
