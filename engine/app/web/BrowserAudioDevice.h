#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace engine {

// The browser's sound output through Web Audio: each submitted block becomes a buffer scheduled
// right after the one before it. Browsers keep sound off until the player first touches the page
// (or clicks, or presses a key): the device makes its audio context then, and until then the
// queue reads as full, so nothing is mixed and nothing piles up.
class BrowserAudioDevice final : public AudioDevice {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    // nullptr, with the reason in `error`, when the browser has no Web Audio.
    static std::unique_ptr<BrowserAudioDevice> Open(int sampleRate, std::string& error);
    BrowserAudioDevice(PassKey, int sampleRate);
    ~BrowserAudioDevice() override;
    BrowserAudioDevice(const BrowserAudioDevice&) = delete;
    BrowserAudioDevice& operator=(const BrowserAudioDevice&) = delete;

    std::string_view Name() const override { return "Web Audio"; }
    int SampleRate() const override { return _sampleRate; }
    size_t QueuedFrames() const override;
    void Submit(const float* stereo, size_t frames) override;

    // Silence while the page is in the background, and back.
    void Suspend();
    void Resume();
    // Sound is playing: the browser let it start.
    bool Running() const;

private:
    int _sampleRate;
};

} // namespace engine
