/*
 * Finds a gamepad that can rumble, keeps it open and sends pulses to it through SDL. Connected
 * does all the searching and opening; Rumble and Name only use the controller it left in the
 * state, so a caller has to ask Connected first.
 */
#include "engine/services/GamepadRumble.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

constexpr std::string_view LogSource = "engine.GamepadRumble";

Uint16 MotorStrength(float strength) {
    // Scales 0..1 to SDL's 16-bit range: 0.5 gives 32767, and 1.5 is clamped first and gives 65535
    // instead of overflowing.
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
}

} // namespace

struct GamepadRumble::State {
    bool started = false;
    bool unavailable = false;
    SDL_GameController* controller = nullptr;
};

GamepadRumble::GamepadRumble() : _state(std::make_unique<State>()) {}

GamepadRumble::~GamepadRumble() {
    // The controller has to be closed while its subsystem is still running, so this comes before
    // the quit.
    if (_state->controller != nullptr) {
        SDL_GameControllerClose(_state->controller);
    }
    // Set only after a successful start, so each quit matches one init; SDL counts these per
    // subsystem.
    if (_state->started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool GamepadRumble::Connected() {
    State& state = *_state;
    if (state.unavailable) {
        return false;
    }
    if (!state.started) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(LogSource, std::string("Gamepads are unavailable: ") + SDL_GetError());
            // A failed start is remembered: later calls return false at once, without another
            // attempt or another warning.
            state.unavailable = true;
            return false;
        }
        state.started = true;
    }
    if (state.controller != nullptr) {
        if (SDL_GameControllerGetAttached(state.controller) == SDL_TRUE) {
            return true;
        }
        // An unplugged controller still holds an open handle. Once it is released, the scan below
        // can find a replacement within the same call.
        SDL_GameControllerClose(state.controller);
        state.controller = nullptr;
    }
    const int joysticks = SDL_NumJoysticks();
    for (int index = 0; index < joysticks; ++index) {
        if (SDL_IsGameController(index) != SDL_TRUE) {
            continue;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        if (controller == nullptr) {
            continue;
        }
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
            state.controller = controller;
            const char* name = SDL_GameControllerName(controller);
            Log::Info(LogSource,
                      std::string("Haptics play on gamepad '") + (name != nullptr ? name : "?") + "'");
            return true;
        }
        // Without this, every scan would leave another handle open on a gamepad that cannot
        // rumble.
        SDL_GameControllerClose(controller);
    }
    return false;
}

bool GamepadRumble::Rumble(const RumblePulse& pulse) {
    // A pulse of no length is refused before SDL sees it, which also keeps a negative duration
    // from turning into a huge unsigned one.
    if (_state->controller == nullptr || pulse.durationMs <= 0) {
        return false;
    }
    return SDL_GameControllerRumble(_state->controller, MotorStrength(pulse.lowFrequency),
                                    MotorStrength(pulse.highFrequency),
                                    static_cast<Uint32>(pulse.durationMs)) == 0;
}

std::string GamepadRumble::Name() const {
    if (_state->controller == nullptr) {
        return {};
    }
    const char* name = SDL_GameControllerName(_state->controller);
    return name != nullptr ? name : "";
}

} // namespace engine
