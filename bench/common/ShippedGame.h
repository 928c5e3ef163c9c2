#pragma once

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/GameStart.h"
#include "game/levels/LevelManager.h"

#include <string>

namespace bench {

// Starts the shipped content as a player does, from its splash scene, and steps frames until the
// splash has loaded the game scene and its first level is on the road. False if that never happens.
inline bool StartShippedGame(int maxFrames = 240) {
    if (!Game::StartGame(std::string(GORVANE_SOURCE_DIR) + "/content")) {
        return false;
    }
    for (int i = 0; i < maxFrames; ++i) {
        // Looked up, not Instance(): that would make a manager in the splash scene.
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

} // namespace bench
