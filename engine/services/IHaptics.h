#pragma once

#include "engine/services/HapticPattern.h"
#include "engine/services/HapticRouting.h"

namespace engine {

// Haptic pulses. Rate limits and the player's haptics switch belong to the caller.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    // Plays one pattern. On a device that cannot play patterns, fallbackToVibration asks for a
    // plain vibration instead.
    virtual void Play(HapticPattern pattern, bool fallbackToVibration) = 0;
    virtual const HapticCounters& Counters() const = 0;
};

} // namespace engine
