/*
 * Runs each request through the shared routing rule without any device, then keeps it both as a
 * record and in the counters. Clear empties both but leaves the pretend device's abilities as set.
 */
#include "engine/services/RecordingHaptics.h"

namespace engine {

void RecordingHaptics::Play(HapticPattern pattern, bool fallbackToVibration) {
    const HapticRecord record{pattern, fallbackToVibration,
                              HapticRouting::Resolve(pattern, fallbackToVibration, _playsPatterns)};
    _records.push_back(record);
    HapticRouting::Count(_counters, record);
}

void RecordingHaptics::Clear() {
    _records.clear();
    _counters = {};
}

} // namespace engine
