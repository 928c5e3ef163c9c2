#pragma once

#include <cstdint>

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

private:
    float _frameSeconds;
};

} // namespace engine
