#pragma once

#include <cstdint>

namespace engine {

// Frame time. Scaled values stop when the time scale is 0; unscaled ones never do.
class Time {
public:
    static float DeltaTime(); // scaled; the fixed step inside physics-step hooks
    static float UnscaledDeltaTime();
    static double TimeSinceStart(); // scaled time since start
    static double UnscaledTime();   // real time since start
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();   // 0.02 s
    static float MaximumDeltaTime(); // frames longer than this are clamped
    static uint64_t FrameCount();
    static bool InFixedStep();
};

class Application {
public:
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond); // -1 lets the host choose
    static void Quit();
    static bool QuitRequested();
    static bool IsFocused();
    static void SetFocused(bool focused);
};

} // namespace engine
