#pragma once

#include "engine/app/AppOptions.h"

#include <functional>
#include <iosfwd>

namespace engine {

// Builds the game's first scene once the services and the host are up; false refuses to start
// (bad content, say), with the reason already logged.
using GameStartup = std::function<bool(const AppOptions& options)>;

// The whole life of the game executable: seed, services, the host (a window, or headless when
// asked or when there is no display), the game's start-up, the frame loop, and the exit summary
// as one JSON line on `out`. Returns the process exit code.
class AppRunner {
public:
    static int Run(const AppOptions& options, const GameStartup& startGame, std::ostream& out,
                   std::ostream& messages);
    // Headless runs without --seconds or --frames stop after this much game time.
    static constexpr float DefaultHeadlessSeconds = 5.0f;
};

} // namespace engine
