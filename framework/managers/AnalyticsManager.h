#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

#include <string>

namespace PlimsettGame::Managers {

// Reports level started, completed and failed, each with the level number shown to the player.
// Sending only queues the event; the analytics service writes it later, off the frame.
class AnalyticsManager final : public Utilities::Singleton<AnalyticsManager> {
public:
    // The level manager keeps the number it shows under this settings key at every change, and
    // the framework cannot reach the game's level manager itself.
    static inline const std::string DisplayingLevelKey = "DisplayingLevel";

    void OnLevelLoad();
    void OnLevelSuccess();
    void OnLevelFail();

    static void Declare(engine::TypeBuilder<AnalyticsManager>& type);

private:
    static int DisplayingLevel();
};

} // namespace PlimsettGame::Managers
