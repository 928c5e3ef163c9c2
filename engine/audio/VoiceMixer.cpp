/*
 * Plays clips on a fixed array of voices and sums them into one stereo block. Play fills a free or
 * taken voice and hands out its index with its generation; calls that take an id go through Find,
 * which accepts it only while the voice is active with that generation. Every end of a sound goes
 * through Release, which raises the generation and so makes old ids dead. Mix works out each
 * voice's gain and step anew for each block, so changes to pitch, volume or group gain are heard
 * from the next block on.
 */
#include "engine/audio/VoiceMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float MinimumPitch = 0.05f;
constexpr float MaximumPitch = 4.0f;
constexpr float SampleScale = 1.0f / 32768.0f;

// The comparison fails for NaN, so NaN and negative values give silence. Large finite volumes
// pass, as Mix clamps the sum.
float SafeVolume(float volume) {
    return volume > 0.0f && std::isfinite(volume) ? volume : 0.0f;
}
float SafePitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, MinimumPitch, MaximumPitch) : 1.0f;
}

} // namespace

VoiceMixer::VoiceMixer(int outputRate, int voiceCount)
    : _outputRate(std::max(outputRate, 1)), _voices(static_cast<size_t>(std::max(voiceCount, 1))) {}

void VoiceMixer::SetOutputRate(int sampleRate) {
    _outputRate = std::max(sampleRate, 1);
}

int VoiceMixer::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

VoiceId VoiceMixer::Play(const VoiceRequest& request) {
    if (request.clip == nullptr || request.clip->FrameCount() == 0) {
        return {};
    }
    Voice* chosen = nullptr;
    for (Voice& voice : _voices) {
        if (!voice.active) {
            chosen = &voice;
            break;
        }
        // A free voice ends the search at once; until one turns up, the non-looping voice with the
        // lowest startOrder is remembered as the one to take.
        if (!voice.loop && (chosen == nullptr || voice.startOrder < chosen->startOrder)) {
            chosen = &voice;
        }
    }
    if (chosen == nullptr) {
        return {};
    }
    if (chosen->active) {
        // Raises the generation before the voice is refilled, so the old sound's id cannot control
        // the new one.
        Release(*chosen);
    }
    chosen->clip = request.clip;
    chosen->position = 0.0;
    chosen->volume = SafeVolume(request.volume);
    chosen->pitch = SafePitch(request.pitch);
    chosen->group = request.group;
    chosen->loop = request.loop;
    chosen->owner = request.owner;
    chosen->active = true;
    chosen->startOrder = _nextStart++;
    return {static_cast<uint32_t>(chosen - _voices.data()), chosen->generation};
}

bool VoiceMixer::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void VoiceMixer::SetVolume(VoiceId voice, float volume) {
    if (Voice* found = Find(voice)) {
        found->volume = SafeVolume(volume);
    }
}

void VoiceMixer::SetPitch(VoiceId voice, float pitch) {
    if (Voice* found = Find(voice)) {
        found->pitch = SafePitch(pitch);
    }
}

void VoiceMixer::Stop(VoiceId voice) {
    if (Voice* found = Find(voice)) {
        Release(*found);
    }
}

void VoiceMixer::StopOwner(ObjectId owner) {
    for (Voice& voice : _voices) {
        if (voice.active && voice.owner == owner) {
            Release(voice);
        }
    }
}

void VoiceMixer::StopAll() {
    for (Voice& voice : _voices) {
        if (voice.active) {
            Release(voice);
        }
    }
}

bool VoiceMixer::OwnerPlaying(ObjectId owner) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [owner](const Voice& v) { return v.active && v.owner == owner; });
}

void VoiceMixer::Mix(float* out, size_t frames, const AudioMixer& mixer) {
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& voice : _voices) {
        if (!voice.active) {
            continue;
        }
        // Clip frames per output frame: a 24000 Hz clip at 48000 Hz output and pitch 2 gives 0.5 x
        // 2 = 1.
        const double step =
            static_cast<double>(voice.clip->SampleRate()) / static_cast<double>(_outputRate) * voice.pitch;
        MixVoice(voice, out, frames, voice.volume * mixer.Gain(voice.group), step);
        // MixVoice only clears the flag when a clip ends, as it still holds a reference to the
        // clip; the clip is dropped here, after it has returned.
        if (!voice.active) {
            Release(voice);
        }
    }
    // Clamped only once all voices are summed: two at 0.75 make 1.5, which is cut to 1.
    for (size_t i = 0; i < frames * 2; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void VoiceMixer::MixVoice(Voice& voice, float* out, size_t frames, float gain, double step) {
    const AudioClip& clip = *voice.clip;
    const int16_t* samples = clip.Samples().data();
    const size_t length = clip.FrameCount();
    const bool stereo = clip.Channels() == 2;
    const double end = static_cast<double>(length);
    for (size_t frame = 0; frame < frames; ++frame) {
        // The position is below the clip's length at the top of each pass, so `at` is a valid
        // frame. Position 10.25 reads frame 10 and blends in a quarter of the way to frame 11.
        const size_t at = static_cast<size_t>(voice.position);
        const float t = static_cast<float>(voice.position - static_cast<double>(at));
        // The sample after the last is the first again when looping, else the last held.
        const size_t next = at + 1 < length ? at + 1 : (voice.loop ? 0 : at);
        float left = 0.0f;
        float right = 0.0f;
        if (stereo) {
            left = samples[at * 2] + (samples[next * 2] - samples[at * 2]) * t;
            right = samples[at * 2 + 1] + (samples[next * 2 + 1] - samples[at * 2 + 1]) * t;
        } else {
            left = samples[at] + (samples[next] - samples[at]) * t;
            right = left;
        }
        out[frame * 2] += left * SampleScale * gain;
        out[frame * 2 + 1] += right * SampleScale * gain;
        voice.position += step;
        if (voice.position >= end) {
            if (!voice.loop) {
                voice.active = false;
                return;
            }
            // Keeps the overshoot so that the loop stays in time: in a clip of 100 frames, 101.5
            // goes on from 1.5. The remainder also covers a step longer than the whole clip, where
            // subtracting the length once would not be enough.
            voice.position = std::fmod(voice.position, end);
        }
    }
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) {
    if (voice.generation == 0 || voice.index >= _voices.size()) {
        return nullptr;
    }
    Voice& found = _voices[voice.index];
    return found.active && found.generation == voice.generation ? &found : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) const {
    return const_cast<VoiceMixer*>(this)->Find(voice);
}

void VoiceMixer::Release(Voice& voice) {
    voice.active = false;
    voice.clip.reset();
    voice.owner = {};
    ++voice.generation;
    // Generation 0 stands for no voice, so the counter skips it when it wraps around.
    if (voice.generation == 0) {
        voice.generation = 1;
    }
}

} // namespace engine
