#pragma once

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Runtime.h"

#include <memory>
#include <vector>

namespace engine {

// The runtime's sound: the mixer groups, the voices, the clip library and the output device.
// At the end of every frame it mixes what the device needs to stay `Latency` seconds ahead.
// It starts on the null device; each host switches to its platform's output (the desktop's
// SdlAudioDevice::OpenFor, the browser's Web Audio device).
class AudioSystem final : public RuntimeService {
public:
    static constexpr int OutputRate = 48000;
    static constexpr float DefaultLatency = 0.08f;
    static constexpr float MaximumLatency = 0.5f;

    static AudioSystem& Get();
    // nullptr when nothing has used sound since the runtime was last reset.
    static AudioSystem* Find();

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& Mixer() { return _mixer; }
    const AudioMixer& Mixer() const { return _mixer; }
    VoiceMixer& Voices() { return _voices; }
    const VoiceMixer& Voices() const { return _voices; }
    AudioClipLibrary& Clips() { return _clips; }
    AudioDevice& Device() { return *_device; }

    // Playing sounds carry on on the new device.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    float Latency() const { return _latency; }
    void SetLatency(float seconds);

    // After `seconds` of real time: tops the device's queue up. Called by the frame loop.
    void Pump(float seconds);

    // A sound that plays once, overlapping whatever else plays.
    VoiceId PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f,
                        int group = AudioMixer::Master);

private:
    AudioMixer _mixer;
    VoiceMixer _voices;
    AudioClipLibrary _clips;
    std::unique_ptr<AudioDevice> _device;
    std::vector<float> _buffer;
    float _latency = DefaultLatency;
};

} // namespace engine
