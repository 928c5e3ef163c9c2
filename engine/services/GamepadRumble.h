#pragma once

#include <memory>
#include <string>

namespace engine {

// One pulse of a gamepad's two rumble motors.
struct RumblePulse {
    float lowFrequency = 0.0f;  // 0..1, the heavy motor
    float highFrequency = 0.0f; // 0..1, the light motor
    int durationMs = 0;
};

// The first connected gamepad that can rumble. SDL's game controller subsystem is started on the
// first look and stopped with this object.
class GamepadRumble {
public:
    GamepadRumble();
    ~GamepadRumble();
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    // Whether such a gamepad is connected now; finds one when the last one went away.
    bool Connected();
    bool Rumble(const RumblePulse& pulse);
    // The connected gamepad's name, or empty.
    std::string Name() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace engine
