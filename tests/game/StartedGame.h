#pragma once

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/GameStart.h"
#include "game/levels/LevelManager.h"

#include <string>

namespace gametest {

// Starts the shipped content from its splash scene and runs frames until the splash has loaded
// the game scene and its first level (the splash takes a few dozen frames to load the content).
inline bool StartShippedGame(int maxFrames = 240) {
    if (!Game::StartGame(std::string(GORVANE_SOURCE_DIR) + "/content")) {
        return false;
    }
    for (int i = 0; i < maxFrames; ++i) {
        const auto* manager =
            engine::Runtime::Get().FindObjectOfType<Game::Scripts::LevelManagement::LevelManager>();
        if (manager != nullptr && manager->CurrentLevel() != nullptr) {
            return true;
        }
        engine::Input::NewFrame(1.0f / 60.0f);
        engine::Runtime::Get().Step(1.0f / 60.0f);
    }
    return false;
}

} // namespace gametest
