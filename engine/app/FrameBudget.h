#pragma once

#include <array>

namespace engine {

// Watches real frame times against the frame rate the game targets and says when frames keep
// running over it (RenderQuality then lowers the picture's cost). Only whole windows of frames
// count, after a warm-up, so one slow frame (a level loading) changes nothing. Warm-up and windows
// also end after a few seconds, so a device drawing 10 frames a second is not left waiting half a
// minute for its first step down.
class FrameBudget {
public:
    static constexpr int WarmUpFrames = 60;
    static constexpr float WarmUpSeconds = 1.0f;
    static constexpr int WindowFrames = 120;
    static constexpr float WindowSeconds = 2.0f;
    // A window ended by time still holds this many frames, so that one long frame is never a
    // window of its own.
    static constexpr int MinWindowFrames = 8;
    // A frame may take this much longer than the target and still count as fitting; the budget is
    // over when most frames of a window do not fit.
    static constexpr float Slack = 1.15f;

    // `seconds` from the start of the last frame to the start of this one. True when this frame
    // closed a window, so OverBudget has just been decided afresh.
    bool AddFrame(float seconds, int targetFrameRate);
    // After a pause the first frames are not representative.
    void Restart();
    bool OverBudget() const { return _over; }
    float LastAverage() const { return _lastAverage; }
    // The last window's middle frame time: what a typical frame cost, whatever a few hitches (a
    // shader compiled for a new quality step, a level loading, the machine busy elsewhere) took.
    float LastMedian() const { return _lastMedian; }

private:
    int _seen = 0;
    float _warmUpSum = 0.0f;
    int _inWindow = 0;
    int _slow = 0;
    float _sum = 0.0f;
    std::array<float, WindowFrames> _frames{};
    float _lastAverage = 0.0f;
    float _lastMedian = 0.0f;
    bool _over = false;
};

} // namespace engine
