/*
 * Checks how a number becomes a mixer level or an image fill. Two tables cover the pure maths, the
 * clamped position in a range and the conversion from volume to decibels. The fixture then puts a
 * shared float in the resource store, points a setter component's reference at it, steps the
 * runtime one frame and reads the result back from the mixer or image. Because setters act during
 * a step, a change to the shared value shows only after the next Frame(). Setters that lack a
 * target must warn once, not on every frame.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ResourceStore.h"
#include "engine/ui/Image.h"
#include "framework/events/FloatVariable.h"
#include "framework/uielements/AudioParameterSetter.h"
#include "framework/uielements/AudioVolumeSetter.h"
#include "framework/uielements/ImageFillSetter.h"
#include "framework/uielements/NormalizedPosition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::GameObject;
using PlimsettGame::VariablesReferences::FloatReference;
using PlimsettGame::VariablesReferences::FloatVariable;
using namespace PlimsettGame::UIElements;

struct PositionCase {
    float value;
    float min;
    float max;
    float expected;
};

class NormalizedPositionTest : public ::testing::TestWithParam<PositionCase> {};

// The position is (value - min) / (max - min), held to 0..1. A reversed range needs no special
// case: (2.5 - 10) / (0 - 10) = 0.75. An empty range would divide by zero, so it has to give 0 for
// every value.
TEST_P(NormalizedPositionTest, IsTheClampedFractionOfTheRange) {
    const PositionCase& c = GetParam();
    EXPECT_FLOAT_EQ(NormalizedPosition(c.value, c.min, c.max), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalizedPositionTest,
                         ::testing::Values(PositionCase{5.0f, 0.0f, 10.0f, 0.5f},
                                           PositionCase{-3.0f, 0.0f, 10.0f, 0.0f}, // below min
                                           PositionCase{12.0f, 0.0f, 10.0f, 1.0f}, // above max
                                           PositionCase{7.0f, 4.0f, 4.0f, 0.0f},   // empty range
                                           PositionCase{-9.0f, 4.0f, 4.0f, 0.0f},  // whatever the value
                                           PositionCase{2.5f, 10.0f, 0.0f, 0.75f}, // reversed range
                                           PositionCase{3.0f, 2.0f, 6.0f, 0.25f}));

struct DecibelCase {
    float volume;
    float decibels;
};

class DecibelTest : public ::testing::TestWithParam<DecibelCase> {};

// 20 * log10(0.5) is about -6.0206. The logarithm has no finite value at zero or below, so those
// volumes give -80. Volumes above 1 are not capped: 2 gives +6.0206.
TEST_P(DecibelTest, IsTwentyTimesTheLogOrSilence) {
    EXPECT_NEAR(AudioVolumeSetter::ToDecibels(GetParam().volume), GetParam().decibels, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecibelTest,
                         ::testing::Values(DecibelCase{1.0f, 0.0f}, DecibelCase{0.5f, -6.0206f},
                                           DecibelCase{0.1f, -20.0f}, DecibelCase{0.0f, -80.0f},
                                           DecibelCase{-0.5f, -80.0f}, DecibelCase{2.0f, 6.0206f}));

class ValueSettersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The store takes ownership, so shared is only a borrowed pointer. The downcast holds
        // because the object added is a FloatVariable.
        shared = static_cast<FloatVariable*>(
            engine::ResourceStore::Get().Add("MusicLevel", std::make_unique<FloatVariable>()));
        ASSERT_NE(shared, nullptr);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    FloatReference Shared() const {
        FloatReference reference;
        // Makes the reference read the variable; one built from a float, as with
        // FloatReference(10.0f), carries a constant instead.
        reference.useConstant = false;
        reference.variable = shared;
        return reference;
    }
    static void Frame() { engine::Runtime::Get().Step(0.02f); }

    static engine::AudioMixer& Mixer() { return engine::AudioSystem::Get().Mixer(); }
    static float Parameter(const engine::AudioMixer& mixer, const char* name) {
        // NaN fails the comparisons in the tests, so a lookup that leaves the value untouched
        // cannot pass as a real level.
        float value = NAN;
        EXPECT_TRUE(mixer.GetFloat(name, value));
        return value;
    }

    FloatVariable* shared = nullptr;
};

TEST_F(ValueSettersTest, TheVolumeFollowsTheSharedValueEveryFrame) {
    const int music = Mixer().AddGroup("Music");
    // Exposing the name is what lets the setter reach the group's volume through parameterName.
    ASSERT_TRUE(Mixer().ExposeVolume("MusicVolume", music));
    auto* setter = GameObject::Create("Music")->AddComponent<AudioVolumeSetter>();
    setter->parameterName = "MusicVolume";
    setter->variable = Shared();
    shared->value = 0.5f;
    Frame();
    EXPECT_NEAR(Parameter(Mixer(), "MusicVolume"), -6.0206f, 1e-3f);
    // Only the shared value changes here, so the new level proves that the setter reads it again
    // on the second frame.
    shared->value = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(Parameter(Mixer(), "MusicVolume"), -80.0f);
}

TEST_F(ValueSettersTest, TheParameterFollowsTheCurveOverTheRange) {
    engine::AudioMixer own; // a mixer of the caller's instead of the runtime's
    ASSERT_TRUE(own.ExposeVolume("Effects", engine::AudioMixer::Master));
    auto* setter = GameObject::Create("Effects")->AddComponent<AudioParameterSetter>();
    setter->mixer = &own;
    setter->parameterName = "Effects";
    setter->variable = Shared();
    setter->min = FloatReference(10.0f);
    setter->max = FloatReference(20.0f);
    setter->curve = engine::AnimationCurve::Linear(0.0f, -40.0f, 1.0f, 0.0f);
    // The value is first placed in the range 10..20, then looked up on the curve: 15 is at 0.5 and
    // gives -20. 5 and 25 lie outside, clamp to 0 and 1, and give the curve's ends, -40 and 0.
    const struct {
        float value;
        float decibels;
    } frames[] = {{15.0f, -20.0f}, {5.0f, -40.0f}, {25.0f, 0.0f}};
    for (const auto& frame : frames) {
        shared->value = frame.value;
        Frame();
        EXPECT_NEAR(Parameter(own, "Effects"), frame.decibels, 1e-4f) << frame.value;
    }
}

TEST_F(ValueSettersTest, AnUnknownParameterIsReportedOnce) {
    engine::LogCapture log;
    auto* setter = GameObject::Create("Music")->AddComponent<AudioVolumeSetter>();
    setter->parameterName = "Nowhere";
    setter->variable = FloatReference(1.0f);
    Frame();
    // The second frame meets the same missing parameter and must stay quiet, leaving the count at
    // 1.
    Frame();
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Music: the mixer has no exposed parameter 'Nowhere'."));
}

TEST_F(ValueSettersTest, TheFillFollowsTheSharedValueWithinItsRange) {
    auto* image = GameObject::Create("Bar")->AddComponent<engine::ui::Image>();
    auto* setter = image->GetGameObject().AddComponent<ImageFillSetter>();
    setter->image = image;
    setter->variable = Shared();
    setter->min = FloatReference(0.0f);
    setter->max = FloatReference(4.0f);
    shared->value = 1.0f;
    Frame();
    // 1 in the range 0..4 is a quarter.
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    setter->max = FloatReference(0.0f); // empty range
    Frame();
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(ValueSettersTest, AFillWithoutAnImageIsReportedOnce) {
    engine::LogCapture log;
    // The image field is left unset on purpose; the warning must name the object, Bar.
    GameObject::Create("Bar")->AddComponent<ImageFillSetter>();
    Frame();
    Frame();
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Bar: no image to fill."));
}

} // namespace
