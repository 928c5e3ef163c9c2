/*
 * Decides what becomes of a haptic request and tallies the outcome. Resolve picks the output, the
 * caller stores it in a record, and Count adds that record to the counters.
 */
#include "engine/services/HapticRouting.h"

namespace engine {

int HapticCounters::Requested(HapticPattern pattern) const {
    return IsHapticPattern(pattern) ? requested[static_cast<size_t>(pattern)] : 0;
}

int HapticCounters::Played(HapticPattern pattern) const {
    return IsHapticPattern(pattern) ? played[static_cast<size_t>(pattern)] : 0;
}

// Sums requests by pattern, None included; a request with a number outside the enum is missing
// here and shows up only in silent.
int HapticCounters::Total() const {
    int total = 0;
    for (const int count : requested) {
        total += count;
    }
    return total;
}

HapticOutput HapticRouting::Resolve(HapticPattern pattern, bool fallbackToVibration,
                                    bool devicePlaysPatterns) {
    if (!IsHapticPattern(pattern) || pattern == HapticPattern::None) {
        return HapticOutput::Nothing;
    }
    if (devicePlaysPatterns) {
        return HapticOutput::Pattern;
    }
    return fallbackToVibration ? HapticOutput::Vibration : HapticOutput::Nothing;
}

void HapticRouting::Count(HapticCounters& counters, const HapticRecord& record) {
    if (IsHapticPattern(record.pattern)) {
        ++counters.requested[static_cast<size_t>(record.pattern)];
    }
    switch (record.output) {
    case HapticOutput::Pattern:
        // The index is not checked here: the record must carry the output Resolve gave, which is
        // Pattern only for a valid pattern other than None.
        ++counters.played[static_cast<size_t>(record.pattern)];
        break;
    case HapticOutput::Vibration:
        ++counters.vibrations;
        break;
    case HapticOutput::Nothing:
        ++counters.silent;
        break;
    }
}

} // namespace engine
