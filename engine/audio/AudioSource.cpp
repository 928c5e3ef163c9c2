#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetVolume(float volume) {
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
    SetVolume(_volume);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    AudioSystem& audio = AudioSystem::Get();
    audio.Voices().Stop(_main);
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
    if (playOnAwake && clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    if (AudioSystem* audio = AudioSystem::Find()) {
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

float AudioSource::EffectiveVolume(float scale) const {
    return _mute ? 0.0f : _volume * (std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f);
}

} // namespace engine
