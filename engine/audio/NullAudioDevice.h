#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>

namespace engine {

// Plays to nowhere at the pace of the frame loop's real time: the headless game and the tests
// mix exactly as a real device would have them mix. It measures what it is given.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000);

    std::string_view Name() const override { return "null"; }
    int SampleRate() const override { return _sampleRate; }
    size_t QueuedFrames() const override;
    void Submit(const float* stereo, size_t frames) override;
    void Advance(float seconds) override;

    uint64_t SubmittedFrames() const { return _submitted; }
    // The largest absolute sample submitted since the last reset.
    float Peak() const { return _peak; }
    void ResetPeak() { _peak = 0.0f; }

private:
    int _sampleRate;
    double _queued = 0.0;
    uint64_t _submitted = 0;
    float _peak = 0.0f;
};

} // namespace engine
