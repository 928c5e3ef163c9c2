// The browser's engine::GamepadRumble: the Gamepad API's dual-rumble effect on the first
// connected gamepad that has one (engine/services builds the SDL one on the desktop).
#include "engine/services/GamepadRumble.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

// clang-format off
// The index of the first gamepad that can rumble, or -1.
EM_JS(int, gorvane_rumble_find, (), {
    try {
        // The list can hold null for empty places, so each entry is tested before use.
        var pads = navigator.getGamepads ? navigator.getGamepads() : [];
        for (var i = 0; i < pads.length; ++i) {
            var pad = pads[i];
            if (pad && pad.connected && pad.vibrationActuator && pad.vibrationActuator.playEffect) {
                return i;
            }
        }
    } catch (e) {
    }
    return -1;
});

EM_JS(int, gorvane_rumble_play, (int index, double strong, double weak, int milliseconds), {
    try {
        var pad = navigator.getGamepads()[index];
        if (!pad || !pad.vibrationActuator) {
            return 0;
        }
        // playEffect answers with a promise, so the 1 returned below means the effect was
        // requested, not that it played. The empty catch keeps a later refusal from surfacing as
        // an unhandled rejection.
        pad.vibrationActuator.playEffect("dual-rumble", {
            startDelay: 0, duration: milliseconds, strongMagnitude: strong, weakMagnitude: weak
        }).catch(function() {});
        return 1;
    } catch (e) {
        return 0;
    }
});

// Returns the bytes needed with the terminating zero and writes only when they fit, so a call with
// size 0 just measures.
EM_JS(int, gorvane_rumble_name, (int index, char* out, int size), {
    var name = "";
    try {
        var pad = navigator.getGamepads()[index];
        name = pad ? pad.id : "";
    } catch (e) {
    }
    var needed = lengthBytesUTF8(name) + 1;
    if (size >= needed) {
        stringToUTF8(name, out, size);
    }
    return needed;
});
// clang-format on

namespace engine {

// The gamepad found by the last Connected call, or -1 when there was none.
struct GamepadRumble::State {
    int index = -1;
};

GamepadRumble::GamepadRumble() : _state(std::make_unique<State>()) {}

GamepadRumble::~GamepadRumble() = default;

// Searches again on each call and stores the result that Rumble and Name rely on; until it has
// found a gamepad, Rumble returns false and Name is empty. Going from -1 to 0 writes a log line,
// staying at 0 does not, and losing the gamepad and finding it again logs once more.
bool GamepadRumble::Connected() {
    const int index = gorvane_rumble_find();
    if (index >= 0 && index != _state->index) {
        // Stored before logging because Name reads the index from the state.
        _state->index = index;
        Log::Info("engine.GamepadRumble", "Haptics play on gamepad '" + Name() + "'");
    }
    _state->index = index;
    return index >= 0;
}

bool GamepadRumble::Rumble(const RumblePulse& pulse) {
    if (_state->index < 0 || pulse.durationMs <= 0) {
        return false;
    }
    // The low frequency drives the strong motor and the high one the weak motor. The effect takes
    // magnitudes from 0 to 1, hence the clamping: 1.5 plays as 1.
    return gorvane_rumble_play(_state->index, std::clamp(pulse.lowFrequency, 0.0f, 1.0f),
                               std::clamp(pulse.highFrequency, 0.0f, 1.0f), pulse.durationMs) != 0;
}

std::string GamepadRumble::Name() const {
    if (_state->index < 0) {
        return {};
    }
    const int needed = gorvane_rumble_name(_state->index, nullptr, 0);
    std::vector<char> buffer(static_cast<size_t>(needed > 1 ? needed : 1), '\0');
    gorvane_rumble_name(_state->index, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

} // namespace engine
