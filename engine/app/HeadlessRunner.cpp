/*
 * Advances input, then the engine, then the services by one computed frame time per step, reading
 * no clock.
 */
#include "engine/app/HeadlessRunner.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"

#include <cmath>

namespace engine {

void HeadlessRunner::Step() {
    float seconds = _frameSeconds;
    if (_frameTimes) {
        const float recorded = _frameTimes(_frame);
        seconds = recorded > 0.0f ? recorded : _frameSeconds;
    }
    ++_frame;
    Input::NewFrame(seconds);
    Runtime::Get().Step(seconds);
    Services::Update();
}

uint64_t HeadlessRunner::Run(uint64_t frames) {
    uint64_t ran = 0;
    while (ran < frames && !Application::QuitRequested()) {
        Step();
        ++ran;
    }
    return ran;
}

uint64_t HeadlessRunner::FramesFor(float seconds) const {
    if (seconds <= 0.0f) {
        return 0;
    }
    // The slack absorbs float error before rounding up: at 1/60 s, 0.5 s should give 30 frames,
    // and a quotient a hair above 30 would otherwise become 31.
    return static_cast<uint64_t>(std::ceil(seconds / _frameSeconds - 1e-4f));
}

} // namespace engine
