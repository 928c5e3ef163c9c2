/*
 * Binds the generic listener to int channels: enabling registers it, and each raised int goes to
 * the authored responses.
 */
#pragma once

#include "framework/events/BaseEventListener.h"
#include "framework/events/IntEvent.h"
#include "framework/events/IntResponseEvent.h"

namespace PlimsettGame::EventBroadcastSystem::Listeners {

class IntEventListener final
    : public BaseEventListener<int, Events::IntEvent, ResponseEvents::IntResponseEvent> {
public:
    // The fields live in the base, so its Declare adds them.
    static void Declare(engine::TypeBuilder<IntEventListener>& type) { BaseEventListener::Declare(type); }
};

} // namespace PlimsettGame::EventBroadcastSystem::Listeners
