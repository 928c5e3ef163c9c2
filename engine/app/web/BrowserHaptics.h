#pragma once

#include "engine/services/GamepadRumble.h"
#include "engine/services/IHaptics.h"

#include <array>

namespace engine {

// Haptics in a browser: a phone's vibration motor through navigator.vibrate, or a connected
// gamepad's rumble where the browser has that; without either the pulses are only counted.
class BrowserHaptics final : public IHaptics {
public:
    // A vibration: on and off times in milliseconds, starting with on; zeros end it early.
    using VibrationPattern = std::array<int, 5>;

    BrowserHaptics();

    void Play(HapticPattern pattern, bool fallbackToVibration) override;
    const HapticCounters& Counters() const override { return _counters; }

    // How each pattern feels on a phone's motor.
    static VibrationPattern VibrationFor(HapticPattern pattern);

private:
    GamepadRumble _gamepad;
    HapticCounters _counters;
    bool _vibrates = false;
    bool _toldNoMotor = false;
};

} // namespace engine
