/*
 * A float channel that inherits its walk over the listeners and adds a Raise that data can call by
 * name.
 */
#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/events/BaseEvent.h"

namespace PlimsettGame::EventBroadcastSystem::Events {

class FloatEvent final : public BaseEvent<float> {
public:
    static void Declare(engine::TypeBuilder<FloatEvent>& type) {
        type.Operation<float>("Raise", &BaseEvent<float>::Raise);
    }
};

} // namespace PlimsettGame::EventBroadcastSystem::Events
