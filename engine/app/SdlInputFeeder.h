#pragma once

#include "engine/app/WindowGeometry.h"

#include <array>
#include <cstdint>
#include <memory>

union SDL_Event;

namespace engine {

// Feeds SDL's events to engine::Input: the mouse (as the mouse, never as a touch), fingers as real
// touches when a touch screen is present, keys, typed text and game controllers.
class SdlInputFeeder {
public:
    SdlInputFeeder();
    ~SdlInputFeeder();
    SdlInputFeeder(const SdlInputFeeder&) = delete;
    SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;

    void SetGeometry(const WindowGeometry& geometry) { _geometry = geometry; }
    // True when the event was input and has been fed.
    bool Handle(const SDL_Event& event);
    // After Input::Reset (focus loss): says again what is still connected.
    void RestateDevices() const;
    int ControllerCount() const;

private:
    struct Controllers;
    int FingerSlot(int64_t finger, bool create);
    void ReleaseFinger(int64_t finger);

    WindowGeometry _geometry;
    std::unique_ptr<Controllers> _controllers;
    // SDL's finger ids are large numbers; touches get small ones, reused once a finger lifts.
    std::array<int64_t, 10> _fingers{};
    std::array<bool, 10> _fingerUsed{};
};

} // namespace engine
