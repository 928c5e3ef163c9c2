#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixer;

// A playing sound; it reads as stopped once the sound has ended or its voice went to another one.
struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: no voice
    constexpr bool operator==(const VoiceId&) const = default;
};

struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f; // playback speed; 2 is an octave up
    int group = 0;      // AudioMixer group
    bool loop = false;
    ObjectId owner; // the source that started it, to stop its sounds together
};

// The software mixer: a fixed set of voices summed into interleaved stereo floats, each voice
// scaled by its volume and its mixer group's gain and resampled to the output rate. When every
// voice is busy a new sound takes the voice of the oldest sound that does not loop.
class VoiceMixer {
public:
    static constexpr int DefaultVoiceCount = 32;

    explicit VoiceMixer(int outputRate = 48000, int voiceCount = DefaultVoiceCount);

    int OutputRate() const { return _outputRate; }
    void SetOutputRate(int sampleRate);
    int VoiceCount() const { return static_cast<int>(_voices.size()); }
    int ActiveCount() const;

    // A voice id, or none when there is no clip or every voice holds a looping sound.
    VoiceId Play(const VoiceRequest& request);
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void Stop(VoiceId voice);
    void StopOwner(ObjectId owner);
    void StopAll();
    bool OwnerPlaying(ObjectId owner) const;

    // Writes `frames` stereo frames (2 floats each) to `out`, within [-1, 1], and moves every
    // playing voice on by that much.
    void Mix(float* out, size_t frames, const AudioMixer& mixer);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0; // in clip frames
        float volume = 1.0f;
        float pitch = 1.0f;
        int group = 0;
        bool loop = false;
        bool active = false;
        ObjectId owner;
        uint32_t generation = 1;
        uint64_t startOrder = 0;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void Release(Voice& voice);
    static void MixVoice(Voice& voice, float* out, size_t frames, float gain, double step);

    int _outputRate;
    std::vector<Voice> _voices;
    uint64_t _nextStart = 1;
};

} // namespace engine
