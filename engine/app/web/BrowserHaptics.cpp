/*
 * Plays haptic patterns on what the browser offers and counts each request, felt or not. Play has
 * the routing decide what a request comes to, records that, then sends the pulse to a connected
 * gamepad or else to the vibration motor through the JavaScript functions. The motor is looked for
 * once, at construction, the gamepad on every call.
 */
#include "engine/app/web/BrowserHaptics.h"

#include "engine/core/Log.h"
#include "engine/services/DesktopHaptics.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, gorvane_haptics_can_vibrate, (), {
    return typeof navigator.vibrate === "function" ? 1 : 0;
});

EM_JS(void, gorvane_haptics_vibrate, (const int* pattern, int count), {
    var times = [];
    for (var i = 0; i < count; ++i) {
        // The pointer is a byte address while HEAP32 is indexed in 4-byte ints, hence the shift by
        // two.
        times.push(HEAP32[(pattern >> 2) + i]);
    }
    try {
        navigator.vibrate(times);
    } catch (e) {
    }
});
// clang-format on

namespace engine {

namespace {

// Selection and the impacts are short taps that differ in length; the notifications pulse.
constexpr std::array<BrowserHaptics::VibrationPattern, HapticPatternCount> Vibrations{{
    {8, 0, 0, 0, 0},      // Selection
    {20, 60, 30, 0, 0},   // Success
    {30, 80, 30, 0, 0},   // Warning
    {40, 50, 40, 50, 60}, // Failure
    {12, 0, 0, 0, 0},     // LightImpact
    {22, 0, 0, 0, 0},     // MediumImpact
    {40, 0, 0, 0, 0},     // HeavyImpact
    {10, 0, 0, 0, 0},     // RigidImpact
    {30, 0, 0, 0, 0},     // SoftImpact
    {0, 0, 0, 0, 0},      // None
}};

} // namespace

BrowserHaptics::BrowserHaptics() : _vibrates(gorvane_haptics_can_vibrate() != 0) {}

BrowserHaptics::VibrationPattern BrowserHaptics::VibrationFor(HapticPattern pattern) {
    // The pattern's value is the table index, so one that fails the check gets all zeros instead
    // of a lookup.
    return IsHapticPattern(pattern) ? Vibrations[static_cast<size_t>(pattern)] : VibrationPattern{};
}

void BrowserHaptics::Play(HapticPattern pattern, bool fallbackToVibration) {
    const bool gamepad = _gamepad.Connected();
    const HapticRecord record{pattern, fallbackToVibration,
                              HapticRouting::Resolve(pattern, fallbackToVibration, gamepad || _vibrates)};
    HapticRouting::Count(_counters, record);
    if (record.output == HapticOutput::Nothing) {
        return;
    }
    if (gamepad) {
        _gamepad.Rumble(DesktopHaptics::PulseFor(pattern));
        return;
    }
    if (_vibrates) {
        const VibrationPattern times = VibrationFor(pattern);
        int count = 0;
        // Counts the times before the first zero: {20, 60, 30, 0, 0} gives 3, so the motor runs 20
        // ms, rests 60 and runs 30.
        while (count < static_cast<int>(times.size()) && times[static_cast<size_t>(count)] > 0) {
            ++count;
        }
        gorvane_haptics_vibrate(times.data(), count);
        return;
    }
    if (!_toldNoMotor) {
        _toldNoMotor = true;
        Log::Info("engine.BrowserHaptics",
                  "This browser cannot vibrate; haptic pulses are counted, not felt");
    }
}

} // namespace engine
