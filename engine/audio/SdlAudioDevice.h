#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioSystem;

// The desktop's sound output through SDL. SDL converts our stereo floats to whatever the
// hardware takes; with SDL_AUDIODRIVER=dummy it plays to nowhere in real time.
class SdlAudioDevice final : public AudioDevice {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    // nullptr, with the reason in `error`, when no output device opens.
    static std::unique_ptr<SdlAudioDevice> Open(int sampleRate, std::string& error);
    // Gives the audio system SDL's output; false leaves it on its current device (the caller says so).
    static bool OpenFor(AudioSystem& audio);
    SdlAudioDevice(PassKey, uint32_t device, int sampleRate, std::string name);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string_view Name() const override { return _name; }
    int SampleRate() const override { return _sampleRate; }
    size_t QueuedFrames() const override;
    void Submit(const float* stereo, size_t frames) override;

private:
    uint32_t _device;
    int _sampleRate;
    std::string _name;
};

} // namespace engine
