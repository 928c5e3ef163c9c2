#pragma once

#include "game/headless/FirstLevelStart.h"

#include <string>

namespace gametest {

// Starts the shipped content from its splash scene and runs frames until the splash has loaded
// the game scene and its first level (the splash takes a few dozen frames to load the content).
inline bool StartShippedGame(int maxFrames = 240) {
    return Game::Headless::StartUntilFirstLevel(std::string(GORVANE_SOURCE_DIR) + "/content", maxFrames);
}

} // namespace gametest
