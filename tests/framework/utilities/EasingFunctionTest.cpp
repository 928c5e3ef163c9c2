/*
 * Checks the easing curves and their derivatives against formulas written out here in double
 * precision. Reference() gives each curve on a 0 to 1 scale, and the tests stretch it to Start +
 * Change * E(t) before comparing it with the float function found through the lookup. Derivatives
 * are compared with a numeric slope of that same reference, except for the linear, spring and
 * in-out elastic ones, which have expectations of their own. Exact end values, behaviour outside
 * 0..1 and the joins between bounce segments get separate tests because a broad tolerance could
 * hide them.
 */
#include "framework/utilities/EasingFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using PlimsettGame::Utilities::EasingFunction;
using Ease = EasingFunction::Ease;

constexpr double Pi = 3.14159265358979323846;
// The loops cast 0..31 to Ease, and the lookup test expects 32 to be rejected. Adding a member
// means changing this count, that test and the switch in Reference().
constexpr int EaseCount = 32;

// Used for the linear and spring curves only; the other curves carry on past 0 and 1.
double Clamp01(double t) {
    return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
}

// Four parabolas with the same steepness, 7.5625 = 2.75 * 2.75. The first rises from 0 to 1, and
// the others dip to 0.75, 0.9375 and 0.984375 and return to 1. At t = 1 the last one gives 0.125 *
// 0.125 + 0.984375 = 1.
double Bounce(double t) {
    if (t < 1.0 / 2.75) {
        return 7.5625 * t * t;
    }
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// A sine with period 0.3, shifted by a quarter period (0.075), so that it is exactly at -1 when w
// = 0. That is what brings the elastic curves to their target there.
double ElasticSine(double w) {
    return std::sin((w - 0.075) * 2.0 * Pi / 0.3);
}

// The normalised curve E(t) of each member, written out independently in double precision.
double Reference(Ease ease, double t) {
    // Doubled time for the in-out curves: u below 1 is the first half, and the second half works
    // from u - 1 or u - 2. The halves must agree at u = 1, where both give 0.5.
    const double u = 2.0 * t;
    switch (ease) {
    case Ease::Linear:
        return Clamp01(t);
    case Ease::Spring: {
        const double c = Clamp01(t);
        return (std::sin(Pi * c * (0.2 + 2.5 * c * c * c)) * std::pow(1.0 - c, 2.2) + c) *
               (1.0 + 1.2 * (1.0 - c));
    }
    case Ease::EaseInQuad:
        return t * t;
    case Ease::EaseOutQuad:
        return -t * (t - 2.0);
    case Ease::EaseInOutQuad:
        return u < 1.0 ? u * u / 2.0 : -((u - 1.0) * (u - 3.0) - 1.0) / 2.0;
    case Ease::EaseInCubic:
        return t * t * t;
    case Ease::EaseOutCubic:
        return std::pow(t - 1.0, 3) + 1.0;
    case Ease::EaseInOutCubic:
        return u < 1.0 ? std::pow(u, 3) / 2.0 : (std::pow(u - 2.0, 3) + 2.0) / 2.0;
    case Ease::EaseInQuart:
        return std::pow(t, 4);
    case Ease::EaseOutQuart:
        return -(std::pow(t - 1.0, 4) - 1.0);
    case Ease::EaseInOutQuart:
        return u < 1.0 ? std::pow(u, 4) / 2.0 : -(std::pow(u - 2.0, 4) - 2.0) / 2.0;
    case Ease::EaseInQuint:
        return std::pow(t, 5);
    case Ease::EaseOutQuint:
        return std::pow(t - 1.0, 5) + 1.0;
    case Ease::EaseInOutQuint:
        return u < 1.0 ? std::pow(u, 5) / 2.0 : (std::pow(u - 2.0, 5) + 2.0) / 2.0;
    case Ease::EaseInSine:
        return 1.0 - std::cos(t * Pi / 2.0);
    case Ease::EaseOutSine:
        return std::sin(t * Pi / 2.0);
    case Ease::EaseInOutSine:
        return -(std::cos(Pi * t) - 1.0) / 2.0;
    case Ease::EaseInExpo:
        return std::pow(2.0, 10.0 * (t - 1.0));
    case Ease::EaseOutExpo:
        return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::EaseInOutExpo:
        return u < 1.0 ? std::pow(2.0, 10.0 * (u - 1.0)) / 2.0
                       : (2.0 - std::pow(2.0, -10.0 * (u - 1.0))) / 2.0;
    case Ease::EaseInCirc:
        // Past t = 1 the root is taken of a negative number and the result is NaN. The out form
        // does the same below t = 0.
        return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::EaseOutCirc:
        return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::EaseInOutCirc:
        return u < 1.0 ? -(std::sqrt(1.0 - u * u) - 1.0) / 2.0
                       : (std::sqrt(1.0 - (u - 2.0) * (u - 2.0)) + 1.0) / 2.0;
    case Ease::EaseOutBounce:
        return Bounce(t);
    case Ease::EaseInBounce:
        // The in form is the out form turned round in both time and value.
        return 1.0 - Bounce(1.0 - t);
    case Ease::EaseInOutBounce:
        return t < 0.5 ? (1.0 - Bounce(1.0 - u)) / 2.0 : Bounce(u - 1.0) / 2.0 + 0.5;
    case Ease::EaseInBack:
        // Since 2.70158 is 1.70158 + 1, the curve still ends on 1. In between it goes negative: at
        // t = 0.5 it is 0.25 * (1.35079 - 1.70158) = -0.0876975.
        return t * t * (2.70158 * t - 1.70158);
    case Ease::EaseOutBack:
        return (t - 1.0) * (t - 1.0) * (2.70158 * (t - 1.0) + 1.70158) + 1.0;
    case Ease::EaseInOutBack:
        return u < 1.0 ? u * u * (3.5949094 * u - 2.5949094) / 2.0
                       : ((u - 2.0) * (u - 2.0) * (3.5949094 * (u - 2.0) + 2.5949094) + 2.0) / 2.0;
    case Ease::EaseInElastic:
        // The exact comparisons matter at t = 0, where the formula alone would give about -0.5 /
        // 1024 instead of 0.
        return t == 0.0 ? 0.0 : t == 1.0 ? 1.0 : -std::pow(2.0, 10.0 * (t - 1.0)) * ElasticSine(t - 1.0);
    case Ease::EaseOutElastic:
        return t == 0.0 ? 0.0 : t == 1.0 ? 1.0 : std::pow(2.0, -10.0 * t) * ElasticSine(t) + 1.0;
    case Ease::EaseInOutElastic:
        if (t == 0.0) {
            return 0.0;
        }
        if (u == 2.0) {
            return 1.0;
        }
        return u < 1.0 ? -std::pow(2.0, 10.0 * (u - 1.0)) * ElasticSine(u - 1.0) / 2.0
                       : std::pow(2.0, -10.0 * (u - 1.0)) * ElasticSine(u - 1.0) / 2.0 + 1.0;
    }
    // Reached by a value that has no case. The curve test would then demand NaN from the real
    // function too, so a member forgotten above shows up as a failure.
    return NAN;
}

std::string NameOf(int index) {
    return "ease " + std::to_string(index);
}

// A start other than 0 and a change other than 1 expose a curve that ignores its start or uses the
// end where the change (5) belongs.
constexpr float Start = 2.0f;
constexpr float End = 7.0f;
constexpr double Change = End - Start;

TEST(EasingFunctionTest, EveryCurveFollowsItsEquationFromStartToEnd) {
    // Covers both sides of the range, both sides of the midpoint and all four bounce segments,
    // whose limits are near 0.364, 0.727 and 0.909.
    const double times[] = {-0.25, 0.0, 0.1, 0.3, 0.45, 0.5, 0.55, 0.7, 0.8, 0.95, 1.0, 1.2};
    for (int index = 0; index < EaseCount; ++index) {
        const auto ease = static_cast<Ease>(index);
        const EasingFunction::Function curve = EasingFunction::GetEasingFunction(ease);
        ASSERT_NE(curve, nullptr) << NameOf(index);
        for (const double t : times) {
            const double expected = Start + Change * Reference(ease, t);
            // NaN is never near anything, itself included, so it needs its own check. In circ at t
            // = 1.2 is such a case, with the root of 1 - 1.44.
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(curve(Start, End, static_cast<float>(t))))
                    << NameOf(index) << " t=" << t;
                continue;
            }
            // The tolerance grows with the expected value to allow for float rounding: at 7 it is
            // 2e-5 * 8 = 1.6e-4.
            EXPECT_NEAR(curve(Start, End, static_cast<float>(t)), expected,
                        2e-5 * (1.0 + std::fabs(expected)))
                << NameOf(index) << " t=" << t;
        }
    }
}

TEST(EasingFunctionTest, EndPointsLandOnStartAndEndExceptTheExponentials) {
    for (int index = 0; index < EaseCount; ++index) {
        const auto ease = static_cast<Ease>(index);
        // These keep a remainder at their ends. In expo at t = 0 gives 2 + 5 / 1024, about 2.0049,
        // far outside the tolerance used here.
        if (ease == Ease::EaseInExpo || ease == Ease::EaseOutExpo || ease == Ease::EaseInOutExpo) {
            continue;
        }
        const EasingFunction::Function curve = EasingFunction::GetEasingFunction(ease);
        EXPECT_NEAR(curve(Start, End, 0.0f), Start, 1e-5f) << NameOf(index);
        EXPECT_NEAR(curve(Start, End, 1.0f), End, 1e-5f) << NameOf(index);
    }
}

struct KnownValue {
    EasingFunction::Function function;
    float start;
    float end;
    float value;
    float expected;
    const char* label;
};

TEST(EasingFunctionTest, KnownValuesAndQuirks) {
    // The expo rows use 1024 and 2048 so that the remainder becomes a whole number: 1024 * 2^-10 =
    // 1. For the in-out quad derivative, the curve is u * u / 2 and its slope by u is u, so t =
    // 0.25 gives 0.5, while the slope by t would be 1.
    const KnownValue cases[] = {
        {&EasingFunction::Linear, 0.0f, 10.0f, 1.5f, 10.0f, "linear clamps above 1"},
        {&EasingFunction::Linear, 0.0f, 10.0f, -1.0f, 0.0f, "linear clamps below 0"},
        {&EasingFunction::EaseInQuad, 0.0f, 10.0f, 1.5f, 22.5f, "quad does not clamp"},
        {&EasingFunction::EaseOutBounce, 0.0f, 1.0f, 1.0f, 1.0f, "bounce ends on the last segment"},
        {&EasingFunction::EaseInExpo, 0.0f, 1024.0f, 0.0f, 1.0f, "in expo keeps 2^-10 at t=0"},
        {&EasingFunction::EaseOutExpo, 0.0f, 1024.0f, 1.0f, 1023.0f, "out expo keeps 2^-10 at t=1"},
        {&EasingFunction::EaseInOutExpo, 0.0f, 2048.0f, 0.0f, 1.0f, "in-out expo keeps 2^-11 at t=0"},
        {&EasingFunction::EaseOutElastic, 0.0f, 1.0f, 0.0f, 0.0f, "out elastic snaps at 0"},
        {&EasingFunction::EaseOutElastic, 0.0f, 1.0f, 1.0f, 1.0f, "out elastic snaps at 1"},
        {&EasingFunction::EaseInOutElastic, 3.0f, 5.0f, 1.0f, 5.0f, "in-out elastic snaps at u=2"},
        {&EasingFunction::Spring, 0.0f, 1.0f, 0.0f, 0.0f, "spring starts at 0"},
        {&EasingFunction::Spring, 0.0f, 1.0f, 1.0f, 1.0f, "spring ends at 1"},
        {&EasingFunction::EaseInOutQuad, 0.0f, 1.0f, 0.5f, 0.5f, "in-out quad midpoint"},
        {&EasingFunction::EaseInOutCubic, 0.0f, 1.0f, 0.5f, 0.5f, "in-out cubic midpoint"},
        {&EasingFunction::EaseInOutBounce, 0.0f, 1.0f, 0.5f, 0.5f, "in-out bounce midpoint"},
        {&EasingFunction::EaseInBack, 0.0f, 1.0f, 0.5f, -0.0876975f, "in back undershoots"},
        {&EasingFunction::EaseOutBack, 0.0f, 1.0f, 0.5f, 1.0876975f, "out back overshoots"},
        {&EasingFunction::EaseInOutQuadD, 0.0f, 1.0f, 0.25f, 0.5f, "in-out derivative is per doubled time"},
        {&EasingFunction::LinearD, 0.0f, 10.0f, 5.0f, 10.0f, "linear derivative ignores clamping"},
        {&EasingFunction::EaseOutElasticD, 0.0f, 1.0f, 0.0f, 6.931472f, "out elastic slope has no end cases"},
        {&EasingFunction::EaseInExpoD, 0.0f, 1.0f, 1.0f, 6.931472f, "in expo slope at 1 is 10 ln 2"},
        {&EasingFunction::EaseOutExpoD, 0.0f, 1.0f, 0.0f, 6.931472f, "out expo slope at 0 is 10 ln 2"},
    };
    for (const KnownValue& known : cases) {
        EXPECT_NEAR(known.function(known.start, known.end, known.value), known.expected, 1e-5f)
            << known.label;
    }
    // These land exactly, not merely close.
    EXPECT_EQ(EasingFunction::EaseInExpo(0.0f, 1024.0f, 0.0f), 1.0f);
    EXPECT_EQ(EasingFunction::EaseOutElastic(0.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(EasingFunction::EaseOutElastic(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(EasingFunction::EaseInOutQuadD(0.0f, 1.0f, 0.25f), 0.5f);
    // Spring clamps its time, so 3 must be treated as 1 and give the very same float.
    EXPECT_EQ(EasingFunction::Spring(0.0f, 1.0f, 3.0f), EasingFunction::Spring(0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(EasingFunction::NATURAL_LOG_OF_2, 0.6931472f);
}

// Next to the snapped end points the curves are 2^-10 away from them, not on them.
TEST(EasingFunctionTest, ElasticEndPointsSnapOnlyOnExactValues) {
    // The closest floats to the end points miss the exact comparison and run the formula. There
    // the sine is about 0.5 and the power 2^-10, giving the 0.5 / 1024 below; the in-out form
    // halves it again.
    const float justAfterZero = std::nextafter(0.0f, 1.0f);
    const float justBeforeOne = std::nextafter(1.0f, 0.0f);
    EXPECT_NEAR(EasingFunction::EaseInElastic(0.0f, 1.0f, justAfterZero), -0.5f / 1024.0f, 1e-6f);
    EXPECT_NEAR(EasingFunction::EaseOutElastic(0.0f, 1.0f, justBeforeOne), 1.0f + 0.5f / 1024.0f, 1e-6f);
    EXPECT_NEAR(EasingFunction::EaseInOutElastic(0.0f, 1.0f, justAfterZero), -0.25f / 1024.0f, 1e-6f);
}

TEST(EasingFunctionTest, BounceSegmentsMeetAtTheirThresholds) {
    const float thresholds[] = {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f};
    for (const float threshold : thresholds) {
        // The last float before the limit still belongs to the earlier segment, while the limit
        // itself opens the next one. Both sides come to 1 at every join, so a wrong offset or
        // constant appears as a jump.
        const float below = std::nextafter(threshold, 0.0f);
        EXPECT_NEAR(EasingFunction::EaseOutBounce(0.0f, 1.0f, below),
                    EasingFunction::EaseOutBounce(0.0f, 1.0f, threshold), 1e-5f)
            << threshold;
        EXPECT_NEAR(EasingFunction::EaseOutBounce(0.0f, 1.0f, threshold), Bounce(threshold), 1e-6)
            << threshold;
    }
}

// A central difference on the double-precision reference, scaled by Change because that curve runs
// from 0 to 1. With h this small, float arithmetic would lose the difference to rounding. Keep t
// more than h away from a join, or the two samples fall on different pieces.
double NumericSlope(Ease ease, double t) {
    constexpr double h = 1e-6;
    return Change * (Reference(ease, t + h) - Reference(ease, t - h)) / (2.0 * h);
}

TEST(EasingFunctionTest, DerivativesOfInAndOutFormsAreTheExactSlope) {
    // In-out sine belongs here, not with the halved forms, because its formula uses t directly
    // rather than doubled time.
    const Ease exact[] = {Ease::EaseInQuad,    Ease::EaseOutQuad,  Ease::EaseInCubic,   Ease::EaseOutCubic,
                          Ease::EaseInQuart,   Ease::EaseOutQuart, Ease::EaseInQuint,   Ease::EaseOutQuint,
                          Ease::EaseInSine,    Ease::EaseOutSine,  Ease::EaseInOutSine, Ease::EaseInExpo,
                          Ease::EaseOutExpo,   Ease::EaseInCirc,   Ease::EaseOutCirc,   Ease::EaseInBack,
                          Ease::EaseOutBack,   Ease::EaseInBounce, Ease::EaseOutBounce, Ease::EaseInElastic,
                          Ease::EaseOutElastic};
    // These stay clear of the midpoint, the bounce joins and the ends, where the circ slopes can
    // grow without limit. For in quad at 0.2 the slope is 5 * 2 * 0.2 = 2.
    const double times[] = {0.2, 0.45, 0.7, 0.9};
    for (const Ease ease : exact) {
        const EasingFunction::Function derivative = EasingFunction::GetEasingFunctionDerivative(ease);
        for (const double t : times) {
            const double expected = NumericSlope(ease, t);
            EXPECT_NEAR(derivative(Start, End, static_cast<float>(t)), expected,
                        1e-3 * (1.0 + std::fabs(expected)))
                << NameOf(static_cast<int>(ease)) << " t=" << t;
        }
    }
}

TEST(EasingFunctionTest, DerivativesOfInOutFormsAreHalfTheSlope) {
    const Ease halved[] = {Ease::EaseInOutQuad,  Ease::EaseInOutCubic, Ease::EaseInOutQuart,
                           Ease::EaseInOutQuint, Ease::EaseInOutExpo,  Ease::EaseInOutCirc,
                           Ease::EaseInOutBack,  Ease::EaseInOutBounce};
    const double times[] = {0.2, 0.45, 0.7, 0.9};
    for (const Ease ease : halved) {
        const EasingFunction::Function derivative = EasingFunction::GetEasingFunctionDerivative(ease);
        for (const double t : times) {
            const double expected = NumericSlope(ease, t) / 2.0;
            EXPECT_NEAR(derivative(Start, End, static_cast<float>(t)), expected,
                        1e-3 * (1.0 + std::fabs(expected)))
                << NameOf(static_cast<int>(ease)) << " t=" << t;
        }
    }
}

TEST(EasingFunctionTest, LinearDerivativeIsTheChangeEverywhere) {
    // Outside 0..1 the clamped curve is flat, yet the derivative must still return 5.
    for (const float t : {-1.0f, 0.0f, 0.4f, 1.0f, 3.0f}) {
        EXPECT_EQ(EasingFunction::LinearD(Start, End, t), End - Start) << t;
    }
}

// The spring and in-out elastic derivatives keep formulas of their own; they are not the slope.
double SpringDerivative(double t) {
    // Clamped like the curve, so 1.5 gives the same result as 1. There w is 0 and the sine and
    // cosine terms vanish, leaving 5 - 6 * 5 * 0.2 = -1.
    t = Clamp01(t);
    const double w = 1.0 - t;
    const double a = Pi * t * (0.2 + 2.5 * t * t * t);
    return Change * (1.0 + 1.2 * w) *
               (1.0 - 2.2 * std::pow(w, 1.2) * std::sin(a) +
                std::pow(w, 2.2) * Pi * (0.2 + 10.0 * t * t * t) * std::cos(a)) -
           6.0 * Change * (t / 5.0 + std::pow(w, 2.2) * std::sin(a));
}

double InOutElasticDerivative(double t) {
    // Works on t itself, not on doubled time, so the second formula applies only from t = 1
    // onwards. At t = 1 the cosine is 0 and the sine -1, which leaves 3.4657359 * 5, about 17.33;
    // the constant is 5 ln 2.
    const double w = t - 1.0;
    const double a = (w - 0.075) * 2.0 * Pi / 0.3;
    const double growth = std::pow(2.0, 10.0 * w);
    if (t < 1.0) {
        return -3.4657359 * Change * growth * std::sin((w - 2.0) * 2.0 * Pi / 0.3) -
               Change * Pi * growth * std::cos(a) / 0.3;
    }
    return Change * Pi * std::cos(a) / (0.3 * growth) - 3.4657359 * Change * std::sin(a) / growth;
}

TEST(EasingFunctionTest, SpringAndInOutElasticDerivativesKeepTheirOwnFormulas) {
    for (const double t : {0.0, 0.2, 0.5, 0.75, 0.95, 1.0, 1.5}) {
        const double spring = SpringDerivative(t);
        EXPECT_NEAR(EasingFunction::SpringD(Start, End, static_cast<float>(t)), spring,
                    1e-4 * (1.0 + std::fabs(spring)))
            << "t=" << t;
        const double elastic = InOutElasticDerivative(t);
        EXPECT_NEAR(EasingFunction::EaseInOutElasticD(Start, End, static_cast<float>(t)), elastic,
                    1e-4 * (1.0 + std::fabs(elastic)))
            << "t=" << t;
    }
    // The factor 6 makes the spring derivative differ from the curve's real slope.
    EXPECT_GT(std::fabs(EasingFunction::SpringD(Start, End, 0.5f) - NumericSlope(Ease::Spring, 0.5)), 1.0);
}

// In elastic is 1 minus out elastic at 1 - t, so by the chain rule their slopes are equal at
// mirrored times. The comparison is exact, with no tolerance for rounding.
TEST(EasingFunctionTest, InElasticDerivativeMirrorsOutElastic) {
    for (const float t : {0.0f, 0.3f, 0.8f, 1.0f}) {
        EXPECT_EQ(EasingFunction::EaseInElasticD(Start, End, t),
                  EasingFunction::EaseOutElasticD(Start, End, 1.0f - t));
    }
}

TEST(EasingFunctionTest, LookupMapsEachMemberAndRejectsOthers) {
    EXPECT_EQ(EasingFunction::GetEasingFunction(Ease::EaseInQuad), &EasingFunction::EaseInQuad);
    EXPECT_EQ(EasingFunction::GetEasingFunction(Ease::Linear), &EasingFunction::Linear);
    EXPECT_EQ(EasingFunction::GetEasingFunction(Ease::EaseInOutElastic), &EasingFunction::EaseInOutElastic);
    EXPECT_EQ(EasingFunction::GetEasingFunctionDerivative(Ease::Spring), &EasingFunction::SpringD);
    EXPECT_EQ(EasingFunction::GetEasingFunctionDerivative(Ease::EaseOutBounce),
              &EasingFunction::EaseOutBounceD);
    for (int index = 0; index < EaseCount; ++index) {
        EXPECT_NE(EasingFunction::GetEasingFunctionDerivative(static_cast<Ease>(index)), nullptr)
            << NameOf(index);
    }
    // 32 and -1 lie just outside the valid values. The lookup answers null for them rather than
    // falling back to some curve, so a caller with an unchecked number must test the result before
    // calling it.
    EXPECT_EQ(EasingFunction::GetEasingFunction(static_cast<Ease>(32)), nullptr);
    EXPECT_EQ(EasingFunction::GetEasingFunction(static_cast<Ease>(-1)), nullptr);
    EXPECT_EQ(EasingFunction::GetEasingFunctionDerivative(static_cast<Ease>(32)), nullptr);
}

} // namespace
