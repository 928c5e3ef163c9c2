#pragma once

#include "engine/services/IHaptics.h"

#include <vector>

namespace engine {

// Test double: plays nothing, remembers every request and what a device would have done.
class RecordingHaptics final : public IHaptics {
public:
    void Play(HapticPattern pattern, bool fallbackToVibration) override;
    const HapticCounters& Counters() const override { return _counters; }

    // Whether the pretend device has haptic patterns (default) or only a plain vibration motor.
    void SetPlaysPatterns(bool playsPatterns) { _playsPatterns = playsPatterns; }
    const std::vector<HapticRecord>& Records() const { return _records; }
    void Clear();

private:
    std::vector<HapticRecord> _records;
    HapticCounters _counters;
    bool _playsPatterns = true;
};

} // namespace engine
