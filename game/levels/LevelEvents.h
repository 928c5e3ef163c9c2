/*
 * Bundles a level's event channels and gives one null-tolerant way to raise them. The level and
 * its manager first change the state and then pass the matching channel to Raise, so listeners see
 * the new state. The fields are registered by name in Declare, which must stay in step with them.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "framework/events/GameEvent.h"

namespace Game::Scripts::LevelManagement {

// The seven life-cycle channels of a level. Every template names the same channel assets, so
// the scene's listeners follow whichever level is current.
struct LevelEvents {
    using GameEvent = PlimsettGame::EventBroadcastSystem::Events::GameEvent;

    engine::Ref<GameEvent> onLevelLoad;
    engine::Ref<GameEvent> onLevelUnload;
    engine::Ref<GameEvent> onLevelStart;
    engine::Ref<GameEvent> onLevelSuccess;
    engine::Ref<GameEvent> onLevelBeforeSuccess;
    engine::Ref<GameEvent> onLevelFail;
    engine::Ref<GameEvent> onLevelBeforeFail;

    // An empty reference is skipped, so a template may leave out a channel it does not need.
    static void Raise(const engine::Ref<GameEvent>& channel) {
        if (GameEvent* live = channel.Get()) {
            live->Raise();
        }
    }

    static void Declare(engine::TypeBuilder<LevelEvents>& type) {
        type.Field("onLevelLoad", &LevelEvents::onLevelLoad)
            .Field("onLevelUnload", &LevelEvents::onLevelUnload)
            .Field("onLevelStart", &LevelEvents::onLevelStart)
            .Field("onLevelSuccess", &LevelEvents::onLevelSuccess)
            .Field("onLevelBeforeSuccess", &LevelEvents::onLevelBeforeSuccess)
            .Field("onLevelFail", &LevelEvents::onLevelFail)
            .Field("onLevelBeforeFail", &LevelEvents::onLevelBeforeFail);
    }
};

} // namespace Game::Scripts::LevelManagement
