#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The frame loop without a window: a fixed frame time, no rendering, no GPU. Runs with the same
// seed and input replay exactly.
class HeadlessRunner {
public:
    explicit HeadlessRunner(float frameSeconds = 1.0f / 60.0f) : _frameSeconds(frameSeconds) {}

    // One frame: fresh input state, the engine step, the services' due writes.
    void Step();
    // Runs `frames` frames, or fewer if the game quits; returns how many ran.
    uint64_t Run(uint64_t frames);
    // Frames that make up `seconds` of game time.
    uint64_t FramesFor(float seconds) const;
    float FrameSeconds() const { return _frameSeconds; }
    // Frame times to step with instead of the fixed one (a recorded session's), by frame index;
    // a value of 0 or less falls back to the fixed time.
    void SetFrameTimes(std::function<float(uint64_t frame)> frameTimes) {
        _frameTimes = std::move(frameTimes);
    }

private:
    float _frameSeconds;
    std::function<float(uint64_t)> _frameTimes;
    uint64_t _frame = 0;
};

} // namespace engine
