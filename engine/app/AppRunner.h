#pragma once

#include "engine/app/AppOptions.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {

// Builds the game's first scene once the services and the host are up; false refuses to start
// (bad content, say), with the reason already logged.
using GameStartup = std::function<bool(const AppOptions& options)>;

// What the game adds to a run beyond its start-up; every part is optional.
struct RunHooks {
    // Frame times for a headless run (a recorded session's), by frame index; 0 means the fixed time.
    std::function<float(uint64_t frame)> headlessFrameTimes;
    // Called once the frames are done and before anything is torn down; returns more summary fields
    // ("name":value pairs, comma separated) and may write its own files.
    std::function<std::string()> finish;
    // After finish: why a file the run was asked to write is not there, or empty when all are.
    std::function<std::string()> outputError;
};

// The whole life of the game executable: seed, services, the host (a window, or headless when
// asked or when there is no display), the game's start-up, the frame loop, and the exit summary
// as one JSON line on `out`. Returns the process exit code.
class AppRunner {
public:
    static int Run(const AppOptions& options, const GameStartup& startGame, std::ostream& out,
                   std::ostream& messages, const RunHooks& hooks = {});
    // The exit status of a run that logged errors under --strict.
    static constexpr int StrictFailure = 3;
    // Headless runs without --seconds or --frames stop after this much game time.
    static constexpr float DefaultHeadlessSeconds = 5.0f;
};

} // namespace engine
