/*
 * Keeps the output device fed from the frame loop. The constructor registers Pump for the end of
 * each frame; Pump tells the device how much time has passed, then mixes the voices through the
 * mixer groups into _buffer and submits just the missing frames. _buffer is sized for the longest
 * latency at the device's rate, so a device change has to update the voices' output rate and the
 * buffer together.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float MinimumLatency = 0.02f;

size_t FramesFor(float seconds, int sampleRate) {
    return static_cast<size_t>(std::ceil(static_cast<double>(seconds) * sampleRate));
}
} // namespace

AudioSystem& AudioSystem::Get() {
    return Runtime::Get().Service<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    return Runtime::Get().FindService<AudioSystem>();
}

AudioSystem::AudioSystem() : _voices(OutputRate), _device(std::make_unique<NullAudioDevice>(OutputRate)) {
    _buffer.resize(FramesFor(MaximumLatency, OutputRate) * 2);
    // The runtime drops its systems together with its services, so this one is never removed by hand.
    Runtime::Get().AddSystem(FramePhase::EndOfFrame, 0, [this] { Pump(Time::UnscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
    _voices.StopAll();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (device == nullptr) {
        return;
    }
    _device = std::move(device);
    // Voice positions count clip frames, so only their step changes and sounds go on from where
    // they were.
    _voices.SetOutputRate(_device->SampleRate());
    _buffer.resize(FramesFor(MaximumLatency, _device->SampleRate()) * 2);
}

void AudioSystem::SetLatency(float seconds) {
    if (std::isfinite(seconds)) {
        _latency = std::clamp(seconds, MinimumLatency, MaximumLatency);
    }
}

void AudioSystem::Pump(float seconds) {
    _device->Advance(seconds);
    const size_t wanted = FramesFor(_latency, _device->SampleRate());
    const size_t queued = _device->QueuedFrames();
    if (queued >= wanted) {
        return;
    }
    // At 48000 Hz and 0.08 s the target is 3840 frames; with 3000 queued, 840 are mixed. The
    // buffer holds two floats a frame, hence the halving.
    const size_t frames = std::min(wanted - queued, _buffer.size() / 2);
    _voices.Mix(_buffer.data(), frames, _mixer);
    _device->Submit(_buffer.data(), frames);
}

VoiceId AudioSystem::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, int group) {
    VoiceRequest request;
    request.clip = clip;
    request.volume = volume;
    request.group = group;
    return _voices.Play(request);
}

} // namespace engine
