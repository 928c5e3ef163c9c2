/*
 * Runs the easing shapes through shared checks from one table: exact ends, clamped time, the value
 * halfway, and no jump where a formula changes. The table is also the list the loops walk, so a
 * shape without a row would escape them; a size check guards against that. SCOPED_TRACE adds the
 * shape's number to a failure, since the shapes share the same assertion lines.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::Easing;

namespace {

// In and Out rows of a family mirror each other, so their atHalf values add up to 1: InQuart is
// 0.5⁴ = 0.0625 and OutQuart is 1 - 0.0625 = 0.9375.
struct Midpoint {
    Ease ease;
    float atHalf;
};

// Values of the standard shapes at t = 0.5.
constexpr Midpoint Midpoints[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

} // namespace

TEST(EasingTest, EveryShapeIsCovered) {
    // Fails until the table has as many rows as EaseCount.
    EXPECT_EQ(std::size(Midpoints), static_cast<size_t>(engine::EaseCount));
}

TEST(EasingTest, EveryShapeStartsAtZeroEndsExactlyAtOneAndClampsTime) {
    for (const Midpoint& point : Midpoints) {
        SCOPED_TRACE(static_cast<int>(point.ease));
        // Exact on purpose: a plain exponential such as 2^(10(t - 1)) gives about 0.001 at 0, so
        // the ends have to be pinned for a tween to start and land on its values.
        EXPECT_EQ(Easing::Evaluate(point.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(point.ease, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(point.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(point.ease, 2.0f), 1.0f);
        // NaN passes no range comparison, so it is checked separately; it counts as the start.
        EXPECT_EQ(Easing::Evaluate(point.ease, std::nanf("")), 0.0f);
    }
}

TEST(EasingTest, ShapesHaveTheirStandardMidpoints) {
    for (const Midpoint& point : Midpoints) {
        SCOPED_TRACE(static_cast<int>(point.ease));
        EXPECT_NEAR(Easing::Evaluate(point.ease, 0.5f), point.atHalf, 1e-5f);
    }
}

TEST(EasingTest, ShapesAreContinuousAcrossTheirBranchesAndPinnedEnds) {
    // In-out shapes switch formula at 0.5 and bounce at 1/2.75, 2/2.75 and 2.5/2.75; the ends are
    // pinned to 0 and 1 and must meet the formula there.
    const float joins[] = {0.5f, 1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f};
    constexpr float Step = 1e-6f;
    for (const Midpoint& point : Midpoints) {
        SCOPED_TRACE(static_cast<int>(point.ease));
        for (const float join : joins) {
            SCOPED_TRACE(join);
            // The joins are tried on each shape, although only some switch formula there; for the
            // others they are ordinary points and must be just as smooth.
            EXPECT_NEAR(Easing::Evaluate(point.ease, join - Step), Easing::Evaluate(point.ease, join + Step),
                        0.01f);
        }
        // The tolerance is far wider than the step because some shapes are steep here: OutCirc is
        // already at about sqrt(2 * 1e-6) = 0.0014, and an exponential start lies near 0.001.
        EXPECT_NEAR(Easing::Evaluate(point.ease, Step), 0.0f, 0.01f);
        EXPECT_NEAR(Easing::Evaluate(point.ease, 1.0f - Step), 1.0f, 0.01f);
    }
}
