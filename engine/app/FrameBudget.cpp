/*
 * Sorts frame times into a warm-up and then back-to-back windows, judging each window when it
 * closes.
 */
#include "engine/app/FrameBudget.h"

#include <algorithm>

namespace engine {

bool FrameBudget::AddFrame(float seconds, int targetFrameRate) {
    if (_seen < WarmUpFrames && _warmUpSum < WarmUpSeconds) {
        ++_seen;
        _warmUpSum += seconds;
        return false;
    }
    const float target = 1.0f / static_cast<float>(targetFrameRate > 0 ? targetFrameRate : 60);
    _sum += seconds;
    _frames[static_cast<size_t>(_inWindow)] = seconds;
    // At 60 frames a second the limit is 16.7 ms * 1.15, about 19.2 ms.
    _slow += seconds > target * Slack ? 1 : 0;
    // At 0.1 s a frame, a window closes after about 20 frames.
    if (++_inWindow < WindowFrames && (_inWindow < MinWindowFrames || _sum < WindowSeconds)) {
        return false;
    }
    _lastAverage = _sum / static_cast<float>(_inWindow);
    const auto middle = _frames.begin() + _inWindow / 2;
    // Reorders the stored times, which the next window overwrites.
    std::nth_element(_frames.begin(), middle, _frames.begin() + _inWindow);
    _lastMedian = *middle;
    // Most frames, not the mean, so that one long frame cannot tip it.
    _over = _slow * 2 > _inWindow;
    _sum = 0.0f;
    _slow = 0;
    _inWindow = 0;
    return true;
}

void FrameBudget::Restart() {
    _seen = 0;
    _warmUpSum = 0.0f;
    _inWindow = 0;
    _slow = 0;
    _sum = 0.0f;
    _over = false;
}

} // namespace engine
