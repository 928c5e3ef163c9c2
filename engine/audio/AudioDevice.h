#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Where mixed sound goes: interleaved stereo floats at the device's rate, queued ahead of
// playback. The frame loop tops the queue up once a frame, so nothing runs on another thread.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::string_view Name() const = 0;
    virtual int SampleRate() const = 0;
    // Frames submitted and not yet played.
    virtual size_t QueuedFrames() const = 0;
    virtual void Submit(const float* stereo, size_t frames) = 0;
    // Real time that passed, for devices without a clock of their own.
    virtual void Advance(float seconds) { static_cast<void>(seconds); }
};

} // namespace engine
