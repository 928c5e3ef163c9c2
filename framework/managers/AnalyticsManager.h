#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

#include <string>

namespace PlimsettGame::Managers {

// Reports level started, completed and failed, each with the level number shown to the player.
// Sending only queues the event; the analytics service writes it later, off the frame.
class AnalyticsManager final : public Utilities::Singleton<AnalyticsManager> {
public:
    // Where the level manager stores the number it shows: read only when no level manager exists.
    static inline const std::string DisplayingLevelKey = "DisplayingLevel";

    void OnLevelLoad();
    void OnLevelSuccess();
    void OnLevelFail();

    static void Declare(engine::TypeBuilder<AnalyticsManager>& type);

private:
    static int DisplayingLevel();
};

} // namespace PlimsettGame::Managers
