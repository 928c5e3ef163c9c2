/*
 * Simulates a device's queue as a frame count: Submit adds to it and records the peak, Advance
 * drains it by elapsed time and stops at empty.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioDevice::NullAudioDevice(int sampleRate) : _sampleRate(std::max(sampleRate, 1)) {}

size_t NullAudioDevice::QueuedFrames() const {
    // A part frame counts as a whole one; _queued stays fractional so that short time steps are
    // not rounded away.
    return static_cast<size_t>(std::ceil(_queued));
}

void NullAudioDevice::Submit(const float* stereo, size_t frames) {
    for (size_t i = 0; i < frames * 2; ++i) {
        _peak = std::max(_peak, std::fabs(stereo[i]));
    }
    _queued += static_cast<double>(frames);
    _submitted += frames;
}

void NullAudioDevice::Advance(float seconds) {
    if (seconds > 0.0f) {
        _queued = std::max(0.0, _queued - static_cast<double>(seconds) * _sampleRate);
    }
}

} // namespace engine
