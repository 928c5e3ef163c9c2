/*
 * Checks keyframe curves against values worked out by hand: cubic Hermite interpolation between
 * neighbouring keys, held values outside them, and sorting and editing of the keys. Braced keys
 * read as time, value, incoming slope and outgoing slope. Comparisons are exact where a key's own
 * value should come back and tolerant where the result is interpolated.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, LinearCurveFollowsTheLine) {
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
    // The line climbs from 1 to 5 over 2 s, a slope of 2, so this is 1 + 0.5 * 2 = 2.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 4.0f);
}

TEST(AnimationCurveTest, FlatTangentsGiveTheSmoothStep) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // With zero slopes the cubic reduces to 3t² - 2t³, here 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.84375f);
}

TEST(AnimationCurveTest, TangentsAreSlopesScaledByTheSegment) {
    // Out of the first key rising at 2, into the second falling at -2 (arriving from above), over 2 s.
    const AnimationCurve curve{{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f, 0.0f}};
    // h10(0.5) * 2 * 2 + h11(0.5) * 2 * -2 = 0.125 * 4 + 0.125 * 4
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurveTest, ClampedOutsideTheKeys) {
    // The slopes of 5 inside the segment must not carry on beyond it.
    const AnimationCurve curve{{1.0f, 3.0f, 0.0f, 5.0f}, {2.0f, 7.0f, 5.0f, 0.0f}};
    EXPECT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 7.0f);
    // NaN compares false with everything, so it needs a defined result: the first key's value.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

TEST(AnimationCurveTest, PicksTheSegmentAroundTheTimeAndSortsItsKeys) {
    // Given out of order on purpose; finding the segment around a time depends on the sorted order
    // 0, 1, 2.
    const AnimationCurve curve{{2.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 10.0f}};
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[2].time, 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
    // Put into the cubic, an infinite slope would give infinity or NaN, so it is treated as a step
    // that holds 1 until the next key's time is reached.
    const float step = std::numeric_limits<float>::infinity();
    const AnimationCurve curve{{0.0f, 1.0f, 0.0f, step}, {1.0f, 2.0f, 0.0f, 0.0f}};
    EXPECT_EQ(curve.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
    const AnimationCurve single{{0.5f, 4.0f}};
    EXPECT_EQ(single.Evaluate(0.0f), 4.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 4.0f);
}

TEST(AnimationCurveTest, EditingKeepsTimeOrderAndLeavesCopiesAlone) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const AnimationCurve copy = curve;
    EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 1);
    // A second key at the same time is refused with -1, and the value there stays 3.
    EXPECT_EQ(curve.AddKey(0.5f, 9.0f), -1);
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Evaluate(0.5f), 3.0f);
    EXPECT_EQ(copy.Length(), 2);
    EXPECT_FLOAT_EQ(copy.Evaluate(0.5f), 0.5f);

    // The times 0, 0.5, 1 become 0, 1, 2, so the moved key ends up behind its neighbour and the
    // returned index is 2, not 1.
    EXPECT_EQ(curve.MoveKey(1, Keyframe{2.0f, 5.0f}), 2);
    EXPECT_EQ(curve[2].value, 5.0f);
    curve.RemoveKey(0);
    // Out of range with two keys left, so nothing is removed.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve[0].time, 1.0f);
}
