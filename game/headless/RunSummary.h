#pragma once

#include <cstdint>
#include <string>

namespace Game::Headless {

// The one JSON line a run prints at exit.
struct RunSummary {
    uint64_t frames = 0;
    double simulatedSeconds = 0.0;
    double wallMilliseconds = 0.0;

    // Fills in the level and the log counts, then writes the line.
    std::string ToJsonLine() const;
};

} // namespace Game::Headless
