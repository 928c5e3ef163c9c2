/*
 * Measures audio cost in two ways: the voice mixer alone with all voices playing, and a whole
 * runtime step with a new shot started each frame. Both use a generated sine tone, so no sound
 * files are needed, and both report allocations per iteration.
 */
#include "bench/common/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The length follows from rate and time: 44100 Hz for 30 s is 1,323,000 mono samples. The peak of
// 8000 stays well inside the 16-bit range.
std::shared_ptr<const engine::AudioClip> Tone(int sampleRate, float seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(static_cast<float>(sampleRate) * seconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(8000.0f * std::sin(static_cast<float>(i) * 0.05f));
    }
    return std::make_shared<const engine::AudioClip>("tone", sampleRate, 1, std::move(samples));
}

// Mixing a 60 fps frame of sound (800 frames) with every voice busy, resampling 44.1 kHz clips.
void BM_MixFullVoices(benchmark::State& state) {
    engine::AudioMixer mixer;
    const int sfx = mixer.AddGroup("Sfx");
    engine::VoiceMixer voices(48000);
    const auto clip = Tone(44100, 30.0f);
    for (int i = 0; i < voices.VoiceCount(); ++i) {
        engine::VoiceRequest request;
        request.clip = clip;
        request.group = sfx;
        // Looping keeps every voice busy however many iterations the benchmark runs.
        request.loop = true;
        voices.Play(request);
    }
    // At 48000 Hz a 60 fps frame is 800 sample frames, with two floats each for stereo.
    std::vector<float> out(800 * 2);
    bench::AllocationReport allocations(state);
    for (auto _ : state) {
        voices.Mix(out.data(), 800, mixer);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixFullVoices)->Unit(benchmark::kMicrosecond);

// The frame loop's audio step with shots fired every frame, as in a level.
void BM_AudioFrameWithShots(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::AudioSystem& audio = engine::AudioSystem::Get();
    // A shot of 0.12 s spans about seven frames at 60 fps, so shots started every frame overlap.
    const auto shot = Tone(44100, 0.12f);
    engine::Runtime& runtime = engine::Runtime::Get();
    // One step before measuring keeps first-frame work out of the figures.
    runtime.Step(1.0f / 60.0f);
    {
        bench::AllocationReport allocations(state);
        for (auto _ : state) {
            audio.PlayOneShot(shot, 0.5f);
            runtime.Step(1.0f / 60.0f);
        }
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_AudioFrameWithShots)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
