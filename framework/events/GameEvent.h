#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/events/BaseEvent.h"
#include "framework/events/Void.h"

namespace PlimsettGame::EventBroadcastSystem::Events {

// A channel without a value: the one every raiser in the game uses.
class GameEvent final : public BaseEvent<Types::Void> {
public:
    void Raise() { BaseEvent<Types::Void>::Raise(Types::Void{}); }

    static void Declare(engine::TypeBuilder<GameEvent>& type) {
        type.Operation("Raise", static_cast<void (GameEvent::*)()>(&GameEvent::Raise));
    }
};

} // namespace PlimsettGame::EventBroadcastSystem::Events
