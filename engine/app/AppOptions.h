#pragma once

#include "engine/services/ServiceOptions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What the game executable was asked to do, from its command line.
struct AppOptions {
    bool help = false;
    bool headless = false;
    ServiceOptions services;      // --data-dir, --remote-config, --remote
    std::string contentDirectory; // --content; empty: found next to the executable (ContentLocation)
    std::string scene;            // --scene: a scene to start in; empty: the build's first (the splash)
    std::optional<uint64_t> seed; // --seed: the global random generator's seed
    int windowWidth = 540;        // --window WxH
    int windowHeight = 960;
    std::optional<float> seconds;   // --seconds: stop after this much time
    std::optional<uint64_t> frames; // --frames: stop after this many frames
    std::string screenshotFile;     // --screenshot: draw one frame to this PNG and stop
    float screenshotAt = 0.0f;      // --at: the game time of that frame
    bool uncapped = false;          // --uncapped: no vsync and no frame cap (measuring)
    std::string inputScriptFile;    // --input-script: timed input events to play
    std::string recordFile;         // --record: write this session's input as a script
    bool autoplay = false;          // --autoplay: a bot plays through the player's input
    std::string dumpStateFile;      // --dump-state: the game's state as JSON at exit
    std::optional<float> dumpEvery; // --dump-every: also every S seconds of game time
    std::string dumpFilter;         // --dump-filter: only these component types, comma separated
    bool strict = false;            // --strict: exit non-zero when an error was logged

    bool Screenshot() const { return !screenshotFile.empty(); }
    // Runs that are not a player playing: they get a scratch data directory unless --data-dir
    // names one, so they never touch the player's progress.
    bool UsesScratchData() const {
        return services.dataDirectory.empty() &&
               (headless || autoplay || !inputScriptFile.empty() || Screenshot());
    }
};

} // namespace engine
