#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

#include <string>

namespace PlimsettGame::Managers {

class IDisplayingLevel;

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
    int DisplayingLevel();
    // The scene's level manager, found once and kept while it lives: a search over every object on
    // each level event was a good part of a level load.
    IDisplayingLevel* Levels();

    engine::Ref<engine::Component> _levelsHolder;
    IDisplayingLevel* _levels = nullptr;
};

} // namespace PlimsettGame::Managers
