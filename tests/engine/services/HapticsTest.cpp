/*
 * Covers the path from a haptic pattern to its output: the enum's numbers and names, the routing
 * rule, the recording double, and the desktop version with its gamepad pulses. Routing takes a
 * pattern, a fallback choice and the device's ability, and picks a pattern, a plain vibration or
 * nothing. Both haptics classes are driven through the same Play call and judged by their
 * counters.
 */
#include "engine/core/Log.h"
#include "engine/services/DesktopHaptics.h"
#include "engine/services/RecordingHaptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Relies on the enum values running without gaps from 0. None, with the value 9, is part of the
// list, so callers must allow for one pattern that stays silent.
std::vector<HapticPattern> AllPatterns() {
    std::vector<HapticPattern> patterns;
    for (int i = 0; i < HapticPatternCount; ++i) {
        patterns.push_back(static_cast<HapticPattern>(i));
    }
    return patterns;
}

// Reordering the enum would break these numbers. A value outside it, such as 42, still gets a
// printable name.
TEST(HapticsTest, PatternsKeepTheGamesNumbersAndNames) {
    EXPECT_EQ(static_cast<int>(HapticPattern::Selection), 0);
    EXPECT_EQ(static_cast<int>(HapticPattern::SoftImpact), 8);
    EXPECT_EQ(static_cast<int>(HapticPattern::None), 9);
    EXPECT_EQ(HapticPatternName(HapticPattern::RigidImpact), "RigidImpact");
    EXPECT_EQ(HapticPatternName(static_cast<HapticPattern>(42)), "Unknown");
}

TEST(HapticsTest, RoutingFollowsTheDeviceAndTheFallbackChoice) {
    struct Case {
        HapticPattern pattern;
        bool fallback;
        bool devicePlaysPatterns;
        HapticOutput expected;
    };
    // The fallback choice matters only when the device cannot play patterns. None and values
    // outside the enum, here -1 and 10, give nothing on either kind of device.
    const Case cases[] = {
        {HapticPattern::Success, true, true, HapticOutput::Pattern},
        {HapticPattern::Success, false, true, HapticOutput::Pattern},
        {HapticPattern::Success, true, false, HapticOutput::Vibration},
        {HapticPattern::Success, false, false, HapticOutput::Nothing},
        {HapticPattern::None, true, true, HapticOutput::Nothing},
        {HapticPattern::None, true, false, HapticOutput::Nothing},
        {static_cast<HapticPattern>(-1), true, true, HapticOutput::Nothing},
        {static_cast<HapticPattern>(10), true, false, HapticOutput::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HapticRouting::Resolve(c.pattern, c.fallback, c.devicePlaysPatterns), c.expected)
            << static_cast<int>(c.pattern) << " fallback " << c.fallback << " patterns "
            << c.devicePlaysPatterns;
    }
}

TEST(HapticsTest, RecordingDoubleRecordsEveryRequestAndWhatCameOfIt) {
    RecordingHaptics haptics;
    for (const HapticPattern pattern : AllPatterns()) {
        haptics.Play(pattern, true);
    }
    for (const HapticPattern pattern : AllPatterns()) {
        EXPECT_EQ(haptics.Counters().Requested(pattern), 1);
        // None counts as requested but not as played, which is why the two counters are checked
        // apart.
        EXPECT_EQ(haptics.Counters().Played(pattern), pattern == HapticPattern::None ? 0 : 1);
    }
    EXPECT_EQ(haptics.Counters().silent, 1);

    haptics.Clear();
    // Without pattern support, Failure falls back to a vibration, while LightImpact, which refuses
    // the fallback, is recorded with no output.
    haptics.SetPlaysPatterns(false);
    haptics.Play(HapticPattern::Failure, true);
    haptics.Play(HapticPattern::LightImpact, false);
    ASSERT_EQ(haptics.Records().size(), 2u);
    EXPECT_EQ(haptics.Records()[0].output, HapticOutput::Vibration);
    EXPECT_EQ(haptics.Records()[1].output, HapticOutput::Nothing);
    EXPECT_EQ(haptics.Counters().vibrations, 1);
    // One vibration plus one silent request makes 2.
    EXPECT_EQ(haptics.Counters().Total(), 2);
}

TEST(HapticsTest, DesktopCountsEveryPatternWhetherOrNotAGamepadPlaysIt) {
    LogCapture capture;
    DesktopHaptics haptics;
    for (const HapticPattern pattern : AllPatterns()) {
        // Both fallback choices are tried, so each pattern but None must reach a played count of
        // 2.
        haptics.Play(pattern, false);
        haptics.Play(pattern, true);
    }
    for (const HapticPattern pattern : AllPatterns()) {
        EXPECT_EQ(haptics.Counters().Requested(pattern), 2);
        EXPECT_EQ(haptics.Counters().Played(pattern), pattern == HapticPattern::None ? 0 : 2);
    }
    // Pulses are not logged one by one unless asked, so a run of shots does not flood the log.
    EXPECT_LE(capture.CountAt(LogLevel::Info), 1);
}

TEST(HapticsTest, EveryPatternButNoneIsFeltOnAGamepad) {
    for (const HapticPattern pattern : AllPatterns()) {
        const RumblePulse pulse = DesktopHaptics::PulseFor(pattern);
        // A pulse needs a length and at least one running motor to be felt; either one alone is
        // not enough.
        const bool felt = pulse.durationMs > 0 && (pulse.lowFrequency > 0.0f || pulse.highFrequency > 0.0f);
        EXPECT_EQ(felt, pattern != HapticPattern::None) << HapticPatternName(pattern);
    }
    // Weighs a pulse as summed motor strength times duration: strengths of 0.25 and 0.5 over 40 ms
    // would give 30. Only the order of the three impacts is fixed, so single strengths can be
    // tuned.
    const auto weight = [](HapticPattern p) {
        const RumblePulse pulse = DesktopHaptics::PulseFor(p);
        return (pulse.lowFrequency + pulse.highFrequency) * static_cast<float>(pulse.durationMs);
    };
    EXPECT_LT(weight(HapticPattern::LightImpact), weight(HapticPattern::MediumImpact));
    EXPECT_LT(weight(HapticPattern::MediumImpact), weight(HapticPattern::HeavyImpact));
}

} // namespace
} // namespace engine
