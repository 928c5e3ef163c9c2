#pragma once

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "game/headless/FirstLevelStart.h"

#include <string>

namespace bench {

// The shipped content started as a player starts it, up to its first level on the road.
inline bool StartShippedGame() {
    return Game::Headless::StartUntilFirstLevel(std::string(GORVANE_SOURCE_DIR) + "/content");
}

// The same from a fresh runtime, with errors only on the console and the services' stand-ins.
inline bool StartShippedGameAfresh() {
    engine::Runtime::Reset();
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    engine::Services::InstallTestDoubles();
    return StartShippedGame();
}

// Leaves nothing of a started game for the next benchmark.
inline void FinishShippedGame() {
    engine::Input::Reset();
    engine::Services::Reset();
    engine::Runtime::Reset();
}

} // namespace bench
