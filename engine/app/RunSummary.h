#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The exit summary of a run, printed as one JSON line so scripts can read it.
struct RunSummary {
    std::string host; // "headless", "window" or "screenshot"
    uint64_t frames = 0;
    double seconds = 0.0;          // time the game saw
    double wallMilliseconds = 0.0; // real time the frames took
    int errors = 0;                // error and exception lines logged
    int warnings = 0;
    double framesPerSecond = -1.0; // windows only
    std::string extraFields;       // more "name":value pairs from the game, comma separated

    // Counts from the engine log.
    void TakeLogCounts();
    std::string ToJson() const;
};

} // namespace engine
