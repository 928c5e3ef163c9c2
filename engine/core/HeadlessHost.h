#pragma once

#include <cstdint>

namespace engine {

// Runs the frame loop with a fixed frame time and no window, so a run with the same seed and
// input replays exactly.
class HeadlessHost {
public:
    explicit HeadlessHost(float frameSeconds = 1.0f / 60.0f) : _frameSeconds(frameSeconds) {}

    void RunFrames(uint64_t frames);
    void RunSeconds(float seconds);
    float FrameSeconds() const { return _frameSeconds; }

private:
    float _frameSeconds;
};

} // namespace engine
