/*
 * Gives static access to the clock the runtime owns: each call fetches it anew and reads or writes
 * one field, so nothing is cached here and a change shows at the next read.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

namespace {
Clock& ClockState() {
    return Runtime::Get().GetClock();
}
} // namespace

float Time::DeltaTime() {
    const auto& clock = ClockState();
    // The same code can thus run in a frame hook or a physics step and advance by the right
    // amount.
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return ClockState().unscaledDeltaTime;
}
double Time::TimeSinceStart() {
    const auto& clock = ClockState();
    return clock.inFixedStep ? clock.fixedTime : clock.time;
}
double Time::UnscaledTime() {
    return ClockState().unscaledTime;
}
float Time::TimeScale() {
    return ClockState().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, which pauses scaled time instead of running it backwards.
    ClockState().timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return ClockState().fixedDeltaTime;
}
float Time::MaximumDeltaTime() {
    return ClockState().maximumDeltaTime;
}
uint64_t Time::FrameCount() {
    return ClockState().frameCount;
}
bool Time::InFixedStep() {
    return ClockState().inFixedStep;
}

int Application::TargetFrameRate() {
    return ClockState().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    ClockState().targetFrameRate = framesPerSecond;
}
void Application::Quit() {
    // Only raises a flag, so the caller goes on running after this returns.
    ClockState().quitRequested = true;
}
bool Application::QuitRequested() {
    return ClockState().quitRequested;
}
bool Application::IsFocused() {
    return ClockState().focused;
}
void Application::SetFocused(bool focused) {
    ClockState().focused = focused;
}

} // namespace engine
