#pragma once

#include <cstdint>

namespace engine {

// The engine's time state, advanced once a frame by the frame loop (Time is the public face).
struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
    bool quitRequested = false;
    bool focused = true;
    float fixedAccumulator = 0.0f;
};

} // namespace engine
