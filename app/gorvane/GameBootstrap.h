#pragma once

#include "engine/app/AppOptions.h"

namespace gorvane {

// The game's start-up, called once the services and the host are up: where content loading and
// the first scene begin. Returns false to refuse to start (the reason is logged).
bool StartGame(const engine::AppOptions& options);

} // namespace gorvane
