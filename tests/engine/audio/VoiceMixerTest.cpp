/*
 * Plays constant-valued clips through a voice mixer and reads the mixed samples back as gains.
 * Each test queues requests with Play, renders a number of frames with Mix, and then checks levels
 * or which voices are still alive. Mix is what moves voices forward, so the frame counts passed to
 * it decide when a clip ends. Group volumes come from a separate AudioMixer that is handed in on
 * each Mix call.
 */
#include "engine/audio/VoiceMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::VoiceMixer;
using engine::VoiceRequest;

// A clip holding one value throughout, so the mixed level reads the gain directly.
std::shared_ptr<const AudioClip> Constant(float level, size_t frames, int rate = 48000, int channels = 1) {
    // A level of 0.5 becomes 16384. Keep levels below 1.0, because 32768 does not fit in an
    // int16_t.
    const auto value = static_cast<int16_t>(std::lround(level * 32768.0f));
    return std::make_shared<const AudioClip>(
        "constant", rate, channels, std::vector<int16_t>(frames * static_cast<size_t>(channels), value));
}

VoiceRequest Request(std::shared_ptr<const AudioClip> clip, int group = AudioMixer::Master,
                     float volume = 1.0f) {
    VoiceRequest request;
    request.clip = std::move(clip);
    request.group = group;
    request.volume = volume;
    return request;
}

// Output is interleaved stereo, so frame 8 has its left sample at index 16 and its right one at
// 17.
struct Mixed {
    std::vector<float> samples;
    float Left(size_t frame) const { return samples[frame * 2]; }
    float Right(size_t frame) const { return samples[frame * 2 + 1]; }
};

Mixed Mix(VoiceMixer& voices, const AudioMixer& mixer, size_t frames) {
    Mixed mixed;
    // The buffer starts at 99 so that a frame Mix fails to write cannot pass for silence.
    mixed.samples.assign(frames * 2, 99.0f);
    voices.Mix(mixed.samples.data(), frames, mixer);
    return mixed;
}

TEST(VoiceMixerTest, AMixerParameterChangesPlaybackGain) {
    AudioMixer mixer;
    const int sfx = mixer.AddGroup("Sfx");
    mixer.ExposeVolume("SfxVolume", sfx);
    VoiceMixer voices;
    // One second of sound outlasts the four 16-frame mixes below, so a drop in level can only come
    // from the gain.
    voices.Play(Request(Constant(0.5f, 48000), sfx));

    EXPECT_NEAR(Mix(voices, mixer, 16).Left(8), 0.5f, 1e-4f);
    mixer.SetFloat("SfxVolume", -6.0206f);
    EXPECT_NEAR(Mix(voices, mixer, 16).Left(8), 0.25f, 1e-4f);
    mixer.SetFloat("SfxVolume", -80.0f);
    // The comparison is exact: -80 dB must mute fully, where the plain formula would leave 0.5 *
    // 0.0001 = 0.00005.
    EXPECT_EQ(Mix(voices, mixer, 16).Left(8), 0.0f);
    // The master volume scales every group.
    mixer.SetFloat("SfxVolume", 0.0f);
    mixer.SetGroupVolume(AudioMixer::Master, -6.0206f);
    const Mixed halved = Mix(voices, mixer, 16);
    EXPECT_NEAR(halved.Left(8), 0.25f, 1e-4f);
    EXPECT_NEAR(halved.Right(8), 0.25f, 1e-4f);
}

TEST(VoiceMixerTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioMixer mixer;
    VoiceMixer voices;
    voices.Play(Request(Constant(0.25f, 100)));
    voices.Play(Request(Constant(0.25f, 50), AudioMixer::Master, 0.5f));
    EXPECT_EQ(voices.ActiveCount(), 2);

    const Mixed mixed = Mix(voices, mixer, 200);
    // Frames 0 to 49 hold both voices, the second at 0.25 * 0.5 = 0.125. Frames 50 to 99 hold the
    // first alone, and the rest are silent.
    EXPECT_NEAR(mixed.Left(10), 0.25f + 0.125f, 1e-4f);
    EXPECT_NEAR(mixed.Left(60), 0.25f, 1e-4f);
    EXPECT_EQ(mixed.Left(150), 0.0f);
    EXPECT_EQ(voices.ActiveCount(), 0);
}

TEST(VoiceMixerTest, LoudSumsAreClippedNotWrapped) {
    AudioMixer mixer;
    VoiceMixer voices;
    for (int i = 0; i < 4; ++i) {
        voices.Play(Request(Constant(0.9f, 64)));
    }
    const Mixed mixed = Mix(voices, mixer, 32);
    // Four voices at 0.9 add up to about 3.6, which has to be held at 1.0.
    EXPECT_EQ(mixed.Left(5), 1.0f);
}

TEST(VoiceMixerTest, ClipsAreResampledToTheOutputRate) {
    AudioMixer mixer;
    VoiceMixer voices(48000);
    // 100 frames at 24 kHz last 200 output frames; a stereo clip keeps its channels apart.
    std::vector<int16_t> samples;
    for (int i = 0; i < 100; ++i) {
        samples.push_back(8192);
        samples.push_back(-8192);
    }
    const auto id = voices.Play(Request(std::make_shared<const AudioClip>("s", 24000, 2, samples)));
    // One frame short of the 200 the clip lasts, so the voice must still be alive; the single
    // frame mixed afterwards ends it.
    Mixed mixed = Mix(voices, mixer, 199);
    EXPECT_TRUE(voices.IsPlaying(id));
    EXPECT_NEAR(mixed.Left(100), 0.25f, 1e-4f);
    EXPECT_NEAR(mixed.Right(100), -0.25f, 1e-4f);
    Mix(voices, mixer, 1);
    EXPECT_FALSE(voices.IsPlaying(id));
}

TEST(VoiceMixerTest, AFullMixerGivesTheOldestOneShotsVoiceAway) {
    AudioMixer mixer;
    // The second argument limits the mixer to two voices, so the third Play below has to take one
    // away.
    VoiceMixer voices(48000, 2);
    VoiceRequest looping = Request(Constant(0.1f, 10));
    looping.loop = true;
    const auto music = voices.Play(looping);
    const auto first = voices.Play(Request(Constant(0.1f, 1000)));
    const auto second = voices.Play(Request(Constant(0.1f, 1000)));
    // The music is the oldest voice but loops, so the first one-shot gives way instead.
    EXPECT_TRUE(voices.IsPlaying(music));
    EXPECT_FALSE(voices.IsPlaying(first));
    EXPECT_TRUE(voices.IsPlaying(second));
    // Looping sounds are never taken: with only loops left, a new sound does not play.
    const auto secondLoop = voices.Play(looping);
    EXPECT_TRUE(voices.IsPlaying(secondLoop));
    // Play still returns an id when it finds no free voice, and that id simply reports as not
    // playing.
    EXPECT_FALSE(voices.IsPlaying(voices.Play(Request(Constant(0.1f, 1000)))));

    // A loop runs on past its length until stopped.
    Mix(voices, mixer, 100);
    EXPECT_TRUE(voices.IsPlaying(music));
    voices.Stop(music);
    EXPECT_FALSE(voices.IsPlaying(music));
    EXPECT_EQ(voices.ActiveCount(), 1);
}

} // namespace
