/*
 * Turns a scene object's sound settings into requests to the audio system's voice mixer. Play and
 * PlayOneShot fill a request with the current volume, pitch, group and owner id. Only the main
 * sound's voice id is kept, in _main, so later volume and pitch changes reach that sound while
 * one-shots keep what they started with. The id goes stale when the sound ends, and the voice
 * mixer then ignores it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetVolume(float volume) {
    // Non-finite input becomes silence, since clamp alone would let NaN through.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (AudioSystem* audio = AudioSystem::Find()) {
        audio->Voices().SetVolume(_main, EffectiveVolume(1.0f));
    }
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    if (AudioSystem* audio = AudioSystem::Find()) {
        audio->Voices().SetPitch(_main, pitch);
    }
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    // Setting the same volume again pushes the new effective volume to the main voice; _volume
    // itself survives muting.
    SetVolume(_volume);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    AudioSystem& audio = AudioSystem::Get();
    audio.Voices().Stop(_main);
    // The name wins over a clip set in code: a clip whose own name differs is replaced by the
    // library's, while a matching one is used without another lookup.
    if (!clipName.empty() && (clip == nullptr || clip->Name() != clipName)) {
        clip = audio.Clips().Find(clipName);
    }
    VoiceRequest request;
    request.clip = clip;
    request.volume = EffectiveVolume(1.0f);
    request.pitch = _pitch;
    request.group = Group();
    request.loop = loop;
    request.owner = Id();
    _main = audio.Voices().Play(request);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Find()) {
        audio->Voices().Stop(_main);
    }
    _main = {};
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* audio = AudioSystem::Find();
    return audio != nullptr && audio->Voices().IsPlaying(_main);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled() || oneShot == nullptr) {
        return;
    }
    VoiceRequest request;
    request.clip = oneShot;
    request.volume = EffectiveVolume(volumeScale);
    request.pitch = _pitch;
    request.group = Group();
    request.owner = Id();
    AudioSystem::Get().Voices().Play(request);
}

void AudioSource::OnEnable() {
    // Authored volumes may lie outside [0, 1].
    _volume = std::isfinite(_volume) ? std::clamp(_volume, 0.0f, 1.0f) : 0.0f;
    if (playOnAwake && (clip != nullptr || !clipName.empty())) {
        Play();
    }
}

void AudioSource::OnDisable() {
    if (AudioSystem* audio = AudioSystem::Find()) {
        // Stops the one-shots too: their ids were not kept, but they carry this owner id.
        audio->Voices().StopOwner(Id());
    }
    _main = {};
}

int AudioSource::Group() const {
    if (outputGroup.empty()) {
        return AudioMixer::Master;
    }
    const int group = AudioSystem::Get().Mixer().FindGroup(outputGroup);
    return group >= 0 ? group : AudioMixer::Master;
}

void AudioSource::Declare(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clipName)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("volume", &AudioSource::_volume)
        .Field("pitch", &AudioSource::_pitch)
        .Field("mute", &AudioSource::_mute)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("SetVolume", &AudioSource::SetVolume);
}

float AudioSource::EffectiveVolume(float scale) const {
    // The scale has no upper limit: volume 0.5 with scale 3 gives 1.5.
    return _mute ? 0.0f : _volume * (std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f);
}

} // namespace engine
