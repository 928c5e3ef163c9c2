/*
 * Plays clips of constant level through the audio system and reads the loudest mixed sample from a
 * device that makes no sound, so the peak shows the product of the gains directly. Stepping the
 * runtime is what mixes and submits audio, some latency ahead of playback. A volume change is
 * therefore heard only after the queued sound has drained, and tests step a few frames before they
 * measure again. The last test sends a clip through SDL's own output instead.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::NullAudioDevice;
using engine::Runtime;

constexpr float Frame = 1.0f / 60.0f;

// A sample of 8192 out of 32768 is a level of 0.25. Being constant, the clip has the same peak
// wherever it is measured.
std::shared_ptr<const AudioClip> Constant(float seconds) {
    return std::make_shared<const AudioClip>(
        "tone", 48000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 48000.0f), 8192)); // 0.25
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        auto device = std::make_unique<NullAudioDevice>(48000);
        // Taken before the move, because the audio system owns the device afterwards. The pointer
        // is good only while that device stays installed.
        _device = device.get();
        AudioSystem::Get().SetDevice(std::move(device));
    }
    void TearDown() override { Runtime::Reset(); }

    // The peak of what the frames mixed.
    float PeakOver(int frames) {
        // Cleared first, so louder sound from earlier frames cannot hide a drop in level.
        _device->ResetPeak();
        for (int i = 0; i < frames; ++i) {
            Runtime::Get().Step(Frame);
        }
        return _device->Peak();
    }

    NullAudioDevice* _device = nullptr;
};

TEST_F(AudioSourceTest, TheFrameLoopKeepsTheDeviceFedAtItsPace) {
    for (int i = 0; i < 60; ++i) {
        Runtime::Get().Step(Frame);
    }
    // One second of sound, plus the latency mixed ahead.
    const double expected = 48000.0 + AudioSystem::DefaultLatency * 48000.0;
    // The tolerance is one frame's worth of sound, 48000 / 60 = 800 samples, since mixing advances
    // in whole frames.
    EXPECT_NEAR(static_cast<double>(_device->SubmittedFrames()), expected, 48000.0 * Frame);
}

TEST_F(AudioSourceTest, AGroupParameterChangesWhatASourcePlays) {
    AudioSystem& audio = AudioSystem::Get();
    const int sfx = audio.Mixer().AddGroup("Sfx");
    audio.Mixer().ExposeVolume("SfxVolume", sfx);
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->outputGroup = "Sfx";
    source->clip = Constant(10.0f);
    source->Play();

    EXPECT_NEAR(PeakOver(3), 0.25f, 1e-4f);
    audio.Mixer().SetFloat("SfxVolume", -6.0206f);
    // What was already queued went out at the old level; new mixing follows the parameter.
    PeakOver(10);
    // The group now halves the level: 0.25 x 0.5 = 0.125.
    EXPECT_NEAR(PeakOver(3), 0.125f, 1e-4f);
    audio.Mixer().SetFloat("SfxVolume", -80.0f);
    PeakOver(10);
    EXPECT_EQ(PeakOver(3), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainSoundAndEachOther) {
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = Constant(10.0f);
    source->Play();
    // At 60 frames a second 0.05 seconds last three frames, so both shots still sound in the first
    // one and are over after the ten that follow.
    const auto shot = Constant(0.05f);
    source->PlayOneShot(shot);
    source->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(AudioSystem::Get().Voices().ActiveCount(), 3);
    // Voices add up, with the second shot at half volume. The sum, 0.625, stays below full scale,
    // so no clipping can distort the comparison.
    EXPECT_NEAR(PeakOver(1), 0.25f + 0.25f + 0.125f, 1e-4f);
    PeakOver(10);
    EXPECT_EQ(AudioSystem::Get().Voices().ActiveCount(), 1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrMutingASourceSilencesIt) {
    GameObject* speaker = GameObject::Create("Speaker");
    AudioSource* source = speaker->AddComponent<AudioSource>();
    source->clip = Constant(10.0f);
    source->Play();
    source->PlayOneShot(Constant(5.0f));
    speaker->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Switching the object off ends the one-shot as well as the main sound, though both clips had
    // seconds left.
    EXPECT_EQ(AudioSystem::Get().Voices().ActiveCount(), 0);
    // An inactive source plays nothing.
    source->PlayOneShot(Constant(5.0f));
    EXPECT_EQ(AudioSystem::Get().Voices().ActiveCount(), 0);

    speaker->SetActive(true);
    source->Play();
    source->SetMute(true);
    PeakOver(10);
    EXPECT_EQ(PeakOver(3), 0.0f);
    source->SetMute(false);
    source->SetVolume(0.5f);
    PeakOver(10);
    // No second Play is needed: muting silenced a voice that kept going. With volume 0.5 the level
    // is 0.25 x 0.5.
    EXPECT_NEAR(PeakOver(3), 0.125f, 1e-4f);

    engine::Object::DestroyImmediate(speaker);
    // The clip was still playing, so its voice is released by destroying the object and not by
    // reaching its end.
    EXPECT_EQ(AudioSystem::Get().Voices().ActiveCount(), 0);
}

} // namespace

namespace {

TEST(AudioDeviceTest, ThePlatformOutputTakesTheMixedSound) {
    // CI has no sound card: SDL's dummy driver plays to nowhere in real time.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Runtime::Reset();
    AudioSystem& audio = AudioSystem::Get();
    // Fatal on failure, since the checks below need the SDL device to be the one in use.
    ASSERT_TRUE(engine::SdlAudioDevice::OpenFor(audio));
    EXPECT_EQ(audio.Device().Name().substr(0, 4), "SDL ");
    EXPECT_EQ(audio.Device().SampleRate(), AudioSystem::OutputRate);
    audio.PlayOneShot(Constant(0.5f));
    // Half a second ahead, so that a slow machine cannot play it all before the check.
    audio.SetLatency(AudioSystem::MaximumLatency);
    // One step is enough to fill the queue up to the latency set above, far more than a single
    // frame's sound.
    Runtime::Get().Step(Frame);
    EXPECT_GT(audio.Device().QueuedFrames(), 0u);
    Runtime::Reset(); // closes the device
}

} // namespace
