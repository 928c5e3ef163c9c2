#pragma once

#include "engine/services/HapticPattern.h"

#include <array>

namespace engine {

// What a device does with one haptic request.
enum class HapticOutput { Nothing, Pattern, Vibration };

struct HapticRecord {
    HapticPattern pattern = HapticPattern::None;
    bool fallbackToVibration = true;
    HapticOutput output = HapticOutput::Nothing;
};

// Tallies of haptic requests, for tests and the state dump.
struct HapticCounters {
    std::array<int, HapticPatternCount> requested{}; // by pattern, whatever came of it
    std::array<int, HapticPatternCount> played{};    // by pattern, played as that pattern
    int vibrations = 0;                              // requests played as a plain vibration
    int silent = 0;                                  // requests that played nothing

    int Requested(HapticPattern pattern) const;
    int Played(HapticPattern pattern) const;
    int Total() const;
};

// The one rule every haptics back end follows.
class HapticRouting {
public:
    // None plays nothing; a device with patterns plays the pattern; one without plays a plain
    // vibration when the caller allows the fallback, else nothing.
    static HapticOutput Resolve(HapticPattern pattern, bool fallbackToVibration, bool devicePlaysPatterns);
    static void Count(HapticCounters& counters, const HapticRecord& record);
};

} // namespace engine
