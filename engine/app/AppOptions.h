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
    ServiceOptions services;                  // --data-dir, --remote-config, --remote
    std::string contentDirectory = "content"; // --content
    std::optional<uint64_t> seed;             // --seed: the global random generator's seed
    int windowWidth = 540;                    // --window WxH
    int windowHeight = 960;
    std::optional<float> seconds;   // --seconds: stop after this much time
    std::optional<uint64_t> frames; // --frames: stop after this many frames
    std::string screenshotFile;     // --screenshot: draw one frame to this PNG and stop
    float screenshotAt = 0.0f;      // --at: the game time of that frame
    bool uncapped = false;          // --uncapped: no vsync and no frame cap (measuring)

    bool Screenshot() const { return !screenshotFile.empty(); }
};

} // namespace engine
