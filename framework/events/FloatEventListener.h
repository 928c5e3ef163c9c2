/*
 * Binds the generic listener to float channels: enabling registers it, and each raised float goes
 * to the authored responses.
 */
#pragma once

#include "framework/events/BaseEventListener.h"
#include "framework/events/FloatEvent.h"
#include "framework/events/FloatResponseEvent.h"

namespace PlimsettGame::EventBroadcastSystem::Listeners {

class FloatEventListener final
    : public BaseEventListener<float, Events::FloatEvent, ResponseEvents::FloatResponseEvent> {
public:
    // The fields live in the base, so its Declare adds them.
    static void Declare(engine::TypeBuilder<FloatEventListener>& type) { BaseEventListener::Declare(type); }
};

} // namespace PlimsettGame::EventBroadcastSystem::Listeners
