#pragma once

#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"

namespace gorvane {

// The game's start-up, called once the services and the host are up: content, the scene "Game",
// and the run's input script, recording, bot and dumps. False refuses to start (the reason is
// logged).
bool StartGame(const engine::AppOptions& options);

// What the game adds to the run: replayed frame times and the exit summary's level fields.
engine::RunHooks GameRunHooks();

} // namespace gorvane
