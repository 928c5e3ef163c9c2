#pragma once

#include "game/headless/FirstLevelStart.h"

#include <string>

namespace bench {

// The shipped content started as a player starts it, up to its first level on the road.
inline bool StartShippedGame() {
    return Game::Headless::StartUntilFirstLevel(std::string(GORVANE_SOURCE_DIR) + "/content");
}

} // namespace bench
