/*
 * Checks the volume arithmetic without playing any sound: decibels to linear gain and back, gains
 * multiplied down a tree of groups, and named parameters that override a group's volume. Groups
 * are known by the integer AddGroup returns, and parameters refer to them by it, so a group is
 * added before its volume is exposed.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AudioMixer;
using engine::Decibels;

TEST(AudioMixerTest, DecibelsConvertToGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10 to the power of decibels / 20, so -20 gives 0.1 and 6.0206 gives 2. Uncapped, 40
    // dB would give 100; held at 20 dB it gives 10.
    const Case cases[] = {
        {0.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {6.0206f, 2.0f},
        {-80.0f, 0.0f}, {-200.0f, 0.0f},  {40.0f, 10.0f}, // boosts stop at +20 dB
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Decibels::ToGain(c.decibels), c.gain, 1e-4f) << c.decibels;
    }
    EXPECT_EQ(Decibels::ToGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_NEAR(Decibels::FromGain(0.5f), -6.0206f, 1e-3f);
    // Zero and negative gains have no usable logarithm, so both come back as the silence floor.
    EXPECT_EQ(Decibels::FromGain(0.0f), Decibels::Silence);
    EXPECT_EQ(Decibels::FromGain(-1.0f), Decibels::Silence);
}

TEST(AudioMixerTest, NestedGroupsMultiplyTheirGains) {
    AudioMixer mixer;
    const int sfx = mixer.AddGroup("Sfx");
    const int ui = mixer.AddGroup("Ui", sfx);
    ASSERT_GT(sfx, 0);
    ASSERT_GT(ui, sfx);
    EXPECT_EQ(mixer.AddGroup("Sfx"), sfx); // a name is one group
    // No group has the number 99, so there is no parent to attach to and -1 is returned.
    EXPECT_EQ(mixer.AddGroup("Orphan", 99), -1);

    mixer.SetGroupVolume(AudioMixer::Master, -6.0206f);
    mixer.SetGroupVolume(sfx, -6.0206f);
    EXPECT_NEAR(mixer.Gain(AudioMixer::Master), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer.Gain(sfx), 0.25f, 1e-4f);
    // Ui keeps its own 0 dB, a factor of 1, so it ends at its parent's 0.5 x 0.5 = 0.25.
    EXPECT_NEAR(mixer.Gain(ui), 0.25f, 1e-4f);
    mixer.SetGroupVolume(AudioMixer::Master, -80.0f);
    EXPECT_EQ(mixer.Gain(ui), 0.0f);
    // An unknown group number reads as silence.
    EXPECT_EQ(mixer.Gain(42), 0.0f);
}

TEST(AudioMixerTest, ExposedParametersSetGroupVolumesByName) {
    AudioMixer mixer;
    const int music = mixer.AddGroup("Music");
    // Set before the parameter takes over, because this is the value ClearFloat has to bring back
    // at the end.
    mixer.SetGroupVolume(music, -3.0f);
    ASSERT_TRUE(mixer.ExposeVolume("MusicVolume", music));
    // A name already in use cannot be moved to another group; the later SetFloat calls still reach
    // the music group.
    EXPECT_FALSE(mixer.ExposeVolume("MusicVolume", AudioMixer::Master));
    EXPECT_FALSE(mixer.ExposeVolume("Nowhere", 7));

    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.0f));
    float value = 0.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -12.0f);
    EXPECT_NEAR(mixer.Gain(music), std::pow(10.0f, -12.0f / 20.0f), 1e-5f);

    // Out of range values are held at the limits; non-numbers and unknown names change nothing.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -500.0f));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, Decibels::Silence);
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    // The rejected non-number leaves the value from the call before it, the held -500.
    EXPECT_EQ(mixer.GroupVolume(music), Decibels::Silence);
    EXPECT_FALSE(mixer.SetFloat("Unknown", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Unknown", value));

    EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
    // Clearing returns to the group's own volume, not to the -12 that the parameter held earlier.
    EXPECT_EQ(mixer.GroupVolume(music), -3.0f);
}

} // namespace
