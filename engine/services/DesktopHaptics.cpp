#include "engine/services/DesktopHaptics.h"

#include "engine/core/Log.h"

#include <array>
#include <string>

namespace engine {

namespace {

constexpr std::string_view LogSource = "engine.DesktopHaptics";

// Selection and the impacts are short taps that differ in weight and sharpness (the light motor
// feels sharp, the heavy one soft); the notifications last longer.
constexpr std::array<RumblePulse, HapticPatternCount> Pulses{{
    {0.0f, 0.25f, 20},  // Selection
    {0.45f, 0.7f, 140}, // Success
    {0.6f, 0.6f, 180},  // Warning
    {0.9f, 0.4f, 260},  // Failure
    {0.0f, 0.35f, 30},  // LightImpact
    {0.3f, 0.55f, 45},  // MediumImpact
    {0.8f, 0.8f, 60},   // HeavyImpact
    {0.15f, 1.0f, 25},  // RigidImpact
    {0.5f, 0.15f, 70},  // SoftImpact
    {0.0f, 0.0f, 0},    // None
}};

} // namespace

DesktopHaptics::DesktopHaptics() {
    if (!_gamepad.Connected()) {
        _toldNoGamepad = true;
        Log::Info(LogSource, "No gamepad with rumble is connected; haptic pulses are counted, not felt");
    }
}

RumblePulse DesktopHaptics::PulseFor(HapticPattern pattern) {
    return IsHapticPattern(pattern) ? Pulses[static_cast<size_t>(pattern)] : RumblePulse{};
}

void DesktopHaptics::Play(HapticPattern pattern, bool fallbackToVibration) {
    // A gamepad renders every pattern through the table, and so does the counted stand-in, so the
    // plain-vibration fallback never applies on the desktop.
    const HapticRecord record{pattern, fallbackToVibration,
                              HapticRouting::Resolve(pattern, fallbackToVibration, true)};
    HapticRouting::Count(_counters, record);
    if (record.output == HapticOutput::Nothing) {
        return;
    }
    if (_gamepad.Connected()) {
        _gamepad.Rumble(PulseFor(pattern));
        return;
    }
    if (!_toldNoGamepad) {
        _toldNoGamepad = true;
        Log::Info(LogSource, "No gamepad with rumble is connected; haptic pulses are counted, not felt");
    }
    if (_logEachPulse) {
        Log::Info(LogSource, "Haptic pulse " + std::string(HapticPatternName(pattern)));
    }
}

} // namespace engine
