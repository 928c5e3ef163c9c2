#pragma once

#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::LevelManagement {

// A progress record; the level flow keeps these values in the manager and the settings store.
struct LevelData {
    int currentLevelIndex = 0;
    int displayLevelIndex = 1;
    bool isLevelRandomly = false;

    static void Declare(engine::TypeBuilder<LevelData>& type) {
        type.Field("currentLevelIndex", &LevelData::currentLevelIndex)
            .Field("displayLevelIndex", &LevelData::displayLevelIndex)
            .Field("isLevelRandomly", &LevelData::isLevelRandomly);
    }
};

} // namespace Game::Scripts::LevelManagement
