/*
 * Binds the generic listener to channels without a value, so a raise carries only an empty Void to
 * the authored responses.
 */
#pragma once

#include "framework/events/BaseEventListener.h"
#include "framework/events/GameEvent.h"
#include "framework/events/VoidResponseEvent.h"

namespace PlimsettGame::EventBroadcastSystem::Listeners {

class GameEventListener final
    : public BaseEventListener<Types::Void, Events::GameEvent, ResponseEvents::VoidResponseEvent> {
public:
    // The fields live in the base, so its Declare adds them.
    static void Declare(engine::TypeBuilder<GameEventListener>& type) { BaseEventListener::Declare(type); }
};

} // namespace PlimsettGame::EventBroadcastSystem::Listeners
