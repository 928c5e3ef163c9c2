/*
 * An int channel that inherits its walk over the listeners and adds a Raise that data can call by
 * name.
 */
#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/events/BaseEvent.h"

namespace PlimsettGame::EventBroadcastSystem::Events {

class IntEvent final : public BaseEvent<int> {
public:
    static void Declare(engine::TypeBuilder<IntEvent>& type) {
        type.Operation<int>("Raise", &BaseEvent<int>::Raise);
    }
};

} // namespace PlimsettGame::EventBroadcastSystem::Events
