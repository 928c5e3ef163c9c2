#pragma once

#include "engine/services/GamepadRumble.h"
#include "engine/services/IHaptics.h"

namespace engine {

// Haptics on the desktop: a connected gamepad's rumble stands in for the phone's motor. With no
// gamepad the pulses are only counted (and logged when asked), so a developer can still see them.
class DesktopHaptics final : public IHaptics {
public:
    // Looks for a gamepad at once: starting SDL's controller subsystem reads its mappings, which
    // would otherwise stall the frame of the first pulse.
    DesktopHaptics();
    void Play(HapticPattern pattern, bool fallbackToVibration) override;
    const HapticCounters& Counters() const override { return _counters; }

    // Writes a log line for every pulse that no gamepad plays.
    void SetLogEachPulse(bool enabled) { _logEachPulse = enabled; }

    // How each pattern feels on a gamepad.
    static RumblePulse PulseFor(HapticPattern pattern);

private:
    GamepadRumble _gamepad;
    HapticCounters _counters;
    bool _logEachPulse = false;
    bool _toldNoGamepad = false;
};

} // namespace engine
