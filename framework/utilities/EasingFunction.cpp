/*
 * Computes easing curves and their rates of change as pure functions of start, end and value, with
 * no state kept between calls. A typical body turns end into the range end - start, works out a
 * fraction of that range from the time, and adds start back at the finish. The D functions leave
 * start out, because a constant offset has no slope. Callers use a curve by name or fetch it
 * through two parallel tables near the end, which turn an Ease number into a function pointer and
 * must keep the same order.
 */
#include "framework/utilities/EasingFunction.h"

#include "engine/core/Mathf.h"

#include <array>
#include <cmath>

namespace PlimsettGame::Utilities {

namespace {

// Held as float so that the trigonometric arguments stay in single precision; a double here would
// promote the expressions and change the last digits of the results.
constexpr float Pi = engine::Mathf::PI;

// With this overshoot EaseInBack dips to about -0.10 of the range, at time 0.42. An in-out curve
// halves each part, so its constant is raised by 1.525 to about 2.595, which keeps the dip of the
// halved curve near 0.10 as well.
constexpr float BackOvershoot = 1.70158f;
constexpr float InOutBackOvershoot = BackOvershoot * 1.525f;

// The elastic curves share one period, a quarter-period phase and an amplitude of end - start.
constexpr float ElasticPeriod = 0.3f;
// A quarter period is a lag of 90 degrees. At time 0 the angle is -pi/2 and the sine is -1, so
// EaseOutElastic works out as -range + range + start, which is start.
constexpr float ElasticPhase = ElasticPeriod / 4.0f;

// This is 2.75 squared, so the first parabola reaches exactly 1 at time 1 / 2.75, where the first
// bounce segment ends.
constexpr float BounceGain = 7.5625f;

// Differentiating 2^(10v) brings out the factor 10 ln 2. The five-fold constant serves where the
// curve is already halved, or where the power is written as 2^(1 - 10v) and so carries a factor of
// 2 itself.
constexpr float TenLn2 = 10.0f * EasingFunction::NATURAL_LOG_OF_2;
constexpr float FiveLn2 = 5.0f * EasingFunction::NATURAL_LOG_OF_2;

// The float argument and the 2.0f base select the single-precision std::pow.
float Pow2(float exponent) {
    return std::pow(2.0f, exponent);
}

// Converts time to radians: one full turn for each 0.3 of time, passing zero at 0.075.
float ElasticAngle(float time) {
    return (time - ElasticPhase) * (2.0f * Pi) / ElasticPeriod;
}

// One parabola of the bounce: offset is the time of its lowest point and lift is the fraction of
// the range reached there.
struct BounceSegment {
    float offset;
    float lift;
};

// The bounce segment that value falls in. The third threshold is compared in double precision,
// the others in single precision, which decides the segment right at the boundaries.
BounceSegment BounceSegmentOf(float value) {
    // The first segment is the fall from rest, half a parabola that starts at its lowest point, so
    // it needs no shift or lift.
    if (value < 1.0f / 2.75f) {
        return {0.0f, 0.0f};
    }
    // Each lift makes its parabola meet 1 at both edges. Here the half width is 0.5 / 2.75, which
    // the gain turns into 0.25, and 0.25 + 0.75 = 1.
    if (value < 2.0f / 2.75f) {
        return {1.5f / 2.75f, 0.75f};
    }
    if (static_cast<double>(value) < 2.5 / 2.75) {
        return {2.25f / 2.75f, 0.9375f};
    }
    // Takes the remaining times, including those above 1, where the parabola keeps rising past the
    // target.
    return {2.625f / 2.75f, 0.984375f};
}

} // namespace

// The clamp holds the result at start or end for times outside 0 to 1, whereas the power curves
// below simply extrapolate.
float EasingFunction::Linear(float start, float end, float value) {
    return start + (end - start) * engine::Mathf::Clamp01(value);
}

float EasingFunction::Spring(float start, float end, float value) {
    // Needed before the power below: above 1 the base 1 - value would be negative, and std::pow
    // gives NaN for a negative base with the exponent 2.2.
    value = engine::Mathf::Clamp01(value);
    // A sine whose frequency grows with time is damped by (1 - value)^2.2 and added to the plain
    // time, then stretched by a factor falling from 2.2 to 1. At 0 the whole is 0 and at 1 the
    // damping is 0, so both ends are met.
    value = (std::sin(value * Pi * (0.2f + 2.5f * value * value * value)) * std::pow(1.0f - value, 2.2f) +
             value) *
            (1.0f + (1.2f * (1.0f - value)));
    return start + (end - start) * value;
}

float EasingFunction::EaseInQuad(float start, float end, float value) {
    end -= start;
    return end * value * value + start;
}

float EasingFunction::EaseOutQuad(float start, float end, float value) {
    end -= start;
    // The mirror image of EaseInQuad: halfway through, -0.5 * (0.5 - 2) gives 0.75 of the range.
    return -end * value * (value - 2.0f) + start;
}

float EasingFunction::EaseInOutQuad(float start, float end, float value) {
    // Doubling the time gives each half its own span of 1: below 1 is the ease-in half, from 1 on
    // the ease-out half.
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return end * 0.5f * value * value + start;
    }
    // Restarts the second half at 0. Time 0.75 becomes 1.5, then 0.5, and the next line gives -0.5
    // * (0.5 * -1.5 - 1) = 0.875 of the range.
    value -= 1.0f;
    return -end * 0.5f * (value * (value - 2.0f) - 1.0f) + start;
}

float EasingFunction::EaseInCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}

float EasingFunction::EaseOutCubic(float start, float end, float value) {
    // Moves the time to -1..0, so the cube climbs from -1 to 0 and adding 1 gives 0 to 1. Time 0.5
    // gives -0.125 + 1 = 0.875.
    value -= 1.0f;
    end -= start;
    return end * (value * value * value + 1.0f) + start;
}

float EasingFunction::EaseInOutCubic(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return end * 0.5f * value * value * value + start;
    }
    // Subtracting 2 rather than 1 puts the second half on -1..0, the same form as the ease-out
    // curve. Time 0.75 becomes -0.5 and yields 0.5 * (-0.125 + 2) = 0.9375.
    value -= 2.0f;
    return end * 0.5f * (value * value * value + 2.0f) + start;
}

float EasingFunction::EaseInQuart(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value + start;
}

float EasingFunction::EaseOutQuart(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    // An even power loses the sign of the shifted time, so the curve is flipped: -(1 - 1) = 0 at
    // the beginning and -(0 - 1) = 1 at the finish.
    return -end * (value * value * value * value - 1.0f) + start;
}

float EasingFunction::EaseInOutQuart(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return end * 0.5f * value * value * value * value + start;
    }
    value -= 2.0f;
    // Flipped like EaseOutQuart. At the middle the shifted time is -1 and -0.5 * (1 - 2) = 0.5,
    // which meets the first half.
    return -end * 0.5f * (value * value * value * value - 2.0f) + start;
}

float EasingFunction::EaseInQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}

float EasingFunction::EaseOutQuint(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    // The odd power keeps its sign, so the cubic form returns with a plus: time 0.5 gives 1 -
    // 0.03125 = 0.96875.
    return end * (value * value * value * value * value + 1.0f) + start;
}

float EasingFunction::EaseInOutQuint(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return end * 0.5f * value * value * value * value * value + start;
    }
    value -= 2.0f;
    // Joins the first half at 0.5 * (-1 + 2) = 0.5 and reaches the full range when the shifted
    // time is 0.
    return end * 0.5f * (value * value * value * value * value + 2.0f) + start;
}

float EasingFunction::EaseInSine(float start, float end, float value) {
    end -= start;
    // A quarter cosine wave turned upside down; adding end, by now the range, lifts it so that
    // time 0 gives start.
    return -end * std::cos(value * (Pi * 0.5f)) + end + start;
}

float EasingFunction::EaseOutSine(float start, float end, float value) {
    end -= start;
    return end * std::sin(value * (Pi * 0.5f)) + start;
}

float EasingFunction::EaseInOutSine(float start, float end, float value) {
    end -= start;
    // Half a cosine wave covers both halves, so no doubling or branch is needed. Time 0.25 gives
    // about 0.146 of the range.
    return -end * 0.5f * (std::cos(Pi * value) - 1.0f) + start;
}

// The exponential curves deliberately keep 2^-10 at their ends instead of snapping to start/end.
float EasingFunction::EaseInExpo(float start, float end, float value) {
    end -= start;
    // Time 0 gives start plus 1/1024 of the range, while time 1 gives a power of exactly 1.
    return end * Pow2(10.0f * (value - 1.0f)) + start;
}

float EasingFunction::EaseOutExpo(float start, float end, float value) {
    end -= start;
    return end * (-Pow2(-10.0f * value) + 1.0f) + start;
}

float EasingFunction::EaseInOutExpo(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return end * 0.5f * Pow2(10.0f * (value - 1.0f)) + start;
    }
    value -= 1.0f;
    // Both halves are scaled by 0.5, so the gap left at either end is 1/2048 of the range. The
    // halves meet at 0.5, where each power is 1.
    return end * 0.5f * (-Pow2(-10.0f * value) + 2.0f) + start;
}

float EasingFunction::EaseInCirc(float start, float end, float value) {
    end -= start;
    // A quarter circle. The root is real only for times from -1 to 1; beyond that the result is
    // NaN.
    return -end * (std::sqrt(1.0f - value * value) - 1.0f) + start;
}

float EasingFunction::EaseOutCirc(float start, float end, float value) {
    // The shift moves the real domain of the root to times from 0 to 2, so a time even slightly
    // below 0 gives NaN.
    value -= 1.0f;
    end -= start;
    return end * std::sqrt(1.0f - value * value) + start;
}

float EasingFunction::EaseInOutCirc(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return -end * 0.5f * (std::sqrt(1.0f - value * value) - 1.0f) + start;
    }
    // The second half uses the quarter circle from -1 to 0. Both roots are 0 at the middle, so
    // each side gives half the range.
    value -= 2.0f;
    return end * 0.5f * (std::sqrt(1.0f - value * value) + 1.0f) + start;
}

float EasingFunction::EaseInBounce(float start, float end, float value) {
    end -= start;
    // Plays EaseOutBounce backwards in time and subtracts it from the range. Passing 0 and the
    // range keeps start out of the inner call, so it is added just once.
    return end - EaseOutBounce(0.0f, end, 1.0f - value) + start;
}

float EasingFunction::EaseOutBounce(float start, float end, float value) {
    end -= start;
    const BounceSegment segment = BounceSegmentOf(value);
    // The segment must be chosen from the unshifted time first. Time 0.5 falls in the second
    // segment: 0.5 - 0.5455 = -0.0455, and 7.5625 * 0.0455^2 + 0.75 is about 0.766.
    value -= segment.offset;
    return end * (BounceGain * value * value + segment.lift) + start;
}

float EasingFunction::EaseInOutBounce(float start, float end, float value) {
    end -= start;
    // Each half runs a complete bounce at double speed and half height. Time 0.25 uses
    // EaseInBounce at 0.5, about 0.234, and halves it to 0.117.
    if (value < 0.5f) {
        return EaseInBounce(0.0f, end, value * 2.0f) * 0.5f + start;
    }
    return EaseOutBounce(0.0f, end, value * 2.0f - 1.0f) * 0.5f + end * 0.5f + start;
}

float EasingFunction::EaseInBack(float start, float end, float value) {
    end -= start;
    // The bracket is negative until time 0.63, which draws the result below start before it heads
    // for end.
    return end * value * value * ((BackOvershoot + 1.0f) * value - BackOvershoot) + start;
}

float EasingFunction::EaseOutBack(float start, float end, float value) {
    end -= start;
    value -= 1.0f;
    // The same cubic mirrored: at shifted time -1 the bracket is -1, cancelling the 1 that is
    // added, and the curve peaks near 1.10 at time 0.58.
    return end * (value * value * ((BackOvershoot + 1.0f) * value + BackOvershoot) + 1.0f) + start;
}

float EasingFunction::EaseInOutBack(float start, float end, float value) {
    constexpr float s = InOutBackOvershoot;
    end -= start;
    value /= 0.5f;
    if (value < 1.0f) {
        return end * 0.5f * (value * value * ((s + 1.0f) * value - s)) + start;
    }
    value -= 2.0f;
    return end * 0.5f * (value * value * ((s + 1.0f) * value + s) + 2.0f) + start;
}

// The elastic curves test their end points by exact equality, so only exactly 0 and 1 snap.
float EasingFunction::EaseInElastic(float start, float end, float value) {
    end -= start;
    // Without this the formula would leave time 0 about 0.0005 of the range below start, since the
    // power is still 2^-10 and the sine 0.5.
    if (value == 0.0f) {
        return start;
    }
    if (value == 1.0f) {
        return start + end;
    }
    value -= 1.0f;
    return -(end * Pow2(10.0f * value) * std::sin(ElasticAngle(value))) + start;
}

float EasingFunction::EaseOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0.0f) {
        return start;
    }
    // Removes the remaining ripple of about 0.0005 of the range, so the last frame lands on end.
    if (value == 1.0f) {
        return start + end;
    }
    return end * Pow2(-10.0f * value) * std::sin(ElasticAngle(value)) + end + start;
}

float EasingFunction::EaseInOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0.0f) {
        return start;
    }
    value /= 0.5f;
    // Tested after the doubling, so 2 here stands for time 1.
    if (value == 2.0f) {
        return start + end;
    }
    if (value < 1.0f) {
        value -= 1.0f;
        return -0.5f * (end * Pow2(10.0f * value) * std::sin(ElasticAngle(value))) + start;
    }
    // Shifted by 1, not 2, because the decaying power must start at 1 in the middle. There the
    // sine is -1, and -0.5 + 1 gives half the range, as in the first half.
    value -= 1.0f;
    return end * Pow2(-10.0f * value) * std::sin(ElasticAngle(value)) * 0.5f + end + start;
}

float EasingFunction::LinearD(float start, float end, float /*value*/) {
    return end - start;
}

// The second term's factor of 6 (where the exact slope has 1.2) is part of the established curve.
float EasingFunction::SpringD(float start, float end, float value) {
    // Same clamp as in Spring, and for the same reason: the fractional powers of rest need a base
    // that is not negative.
    value = engine::Mathf::Clamp01(value);
    end -= start;
    const float rest = 1.0f - value;
    const float cubic = value * value * value;
    const float angle = Pi * value * (2.5f * cubic + 0.2f);
    // The product rule applied to Spring: the first factor is its stretch, 1 + 1.2 * rest, and the
    // bracket holds the slopes of the damping, the sine's angle and the plain time.
    return end * (6.0f * rest / 5.0f + 1.0f) *
               (-2.2f * std::pow(rest, 1.2f) * std::sin(angle) +
                std::pow(rest, 2.2f) * (Pi * (2.5f * cubic + 0.2f) + 7.5f * Pi * cubic) * std::cos(angle) +
                1.0f) -
           6.0f * end * (std::pow(rest, 2.2f) * std::sin(angle) + value / 5.0f);
}

float EasingFunction::EaseInQuadD(float start, float end, float value) {
    return 2.0f * (end - start) * value;
}

float EasingFunction::EaseOutQuadD(float start, float end, float value) {
    end -= start;
    // Both terms together equal 2 * range * (1 - value), so the rate falls from twice the range to
    // 0.
    return -end * value - end * (value - 2.0f);
}

float EasingFunction::EaseInOutQuadD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        // The slope with respect to the doubled time; multiply by 2 for the slope per unit of
        // value. It peaks at the range itself in the middle.
        return end * value;
    }
    value -= 1.0f;
    return end * (1.0f - value);
}

float EasingFunction::EaseInCubicD(float start, float end, float value) {
    return 3.0f * (end - start) * value * value;
}

float EasingFunction::EaseOutCubicD(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    return 3.0f * end * value * value;
}

float EasingFunction::EaseInOutCubicD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return 1.5f * end * value * value;
    }
    value -= 2.0f;
    return 1.5f * end * value * value;
}

float EasingFunction::EaseInQuartD(float start, float end, float value) {
    return 4.0f * (end - start) * value * value * value;
}

float EasingFunction::EaseOutQuartD(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    // The shifted time is negative up to 1 and so is its cube; the minus makes the rate positive
    // for a rising range.
    return -4.0f * end * value * value * value;
}

float EasingFunction::EaseInOutQuartD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return 2.0f * end * value * value * value;
    }
    value -= 2.0f;
    return -2.0f * end * value * value * value;
}

float EasingFunction::EaseInQuintD(float start, float end, float value) {
    return 5.0f * (end - start) * value * value * value * value;
}

float EasingFunction::EaseOutQuintD(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    return 5.0f * end * value * value * value * value;
}

float EasingFunction::EaseInOutQuintD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return 2.5f * end * value * value * value * value;
    }
    value -= 2.0f;
    return 2.5f * end * value * value * value * value;
}

float EasingFunction::EaseInSineD(float start, float end, float value) {
    return (end - start) * 0.5f * Pi * std::sin(0.5f * Pi * value);
}

float EasingFunction::EaseOutSineD(float start, float end, float value) {
    end -= start;
    return (Pi * 0.5f) * end * std::cos(value * (Pi * 0.5f));
}

float EasingFunction::EaseInOutSineD(float start, float end, float value) {
    end -= start;
    // EaseInOutSine does not double its time, so this is the slope per unit of value itself.
    return end * 0.5f * Pi * std::sin(Pi * value);
}

float EasingFunction::EaseInExpoD(float start, float end, float value) {
    return TenLn2 * (end - start) * Pow2(10.0f * (value - 1.0f));
}

float EasingFunction::EaseOutExpoD(float start, float end, float value) {
    end -= start;
    // The 1 in the exponent doubles the power, so this equals 10 ln 2 * range * 2^(-10 * value).
    return FiveLn2 * end * Pow2(1.0f - 10.0f * value);
}

float EasingFunction::EaseInOutExpoD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return FiveLn2 * end * Pow2(10.0f * (value - 1.0f));
    }
    value -= 1.0f;
    // Dividing by the growing power is the same as multiplying by 2^(-10 * value). Both halves
    // give 5 ln 2 times the range at the middle.
    return (FiveLn2 * end) / Pow2(10.0f * value);
}

float EasingFunction::EaseInCircD(float start, float end, float value) {
    // The quarter circle ends vertically, so the rate grows without bound towards time 1, where
    // the divisor is 0.
    return ((end - start) * value) / std::sqrt(1.0f - value * value);
}

float EasingFunction::EaseOutCircD(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    // Here the vertical tangent, and with it the zero divisor, is at time 0.
    return (-end * value) / std::sqrt(1.0f - value * value);
}

float EasingFunction::EaseInOutCircD(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) {
        return (end * value) / (2.0f * std::sqrt(1.0f - value * value));
    }
    // The middle maps to -1, so the divisor is 0 there: both quarter circles are vertical where
    // they join.
    value -= 2.0f;
    return (-end * value) / (2.0f * std::sqrt(1.0f - value * value));
}

float EasingFunction::EaseInBounceD(float start, float end, float value) {
    end -= start;
    // Reversing the time and subtracting from the range each flip the sign, so the mirrored rate
    // is used without a minus.
    return EaseOutBounceD(0.0f, end, 1.0f - value);
}

float EasingFunction::EaseOutBounceD(float start, float end, float value) {
    end -= start;
    // The lift is constant within a segment and drops out. The rate is negative while the value
    // falls away from end, for example about -0.69 of the range at time 0.5, and it jumps between
    // segments.
    value -= BounceSegmentOf(value).offset;
    return 2.0f * end * BounceGain * value;
}

float EasingFunction::EaseInOutBounceD(float start, float end, float value) {
    end -= start;
    if (value < 0.5f) {
        return EaseInBounceD(0.0f, end, value * 2.0f) * 0.5f;
    }
    return EaseOutBounceD(0.0f, end, value * 2.0f - 1.0f) * 0.5f;
}

float EasingFunction::EaseInBackD(float start, float end, float value) {
    constexpr float s = BackOvershoot;
    // The derivative of (s + 1)v^3 - s v^2, negative until about time 0.42, where EaseInBack
    // turns.
    return 3.0f * (s + 1.0f) * (end - start) * value * value - 2.0f * s * (end - start) * value;
}

float EasingFunction::EaseOutBackD(float start, float end, float value) {
    constexpr float s = BackOvershoot;
    end -= start;
    value -= 1.0f;
    // The product rule on v^2 * ((s + 1)v + s), with v the shifted time.
    return end * ((s + 1.0f) * value * value + 2.0f * value * ((s + 1.0f) * value + s));
}

float EasingFunction::EaseInOutBackD(float start, float end, float value) {
    constexpr float s = InOutBackOvershoot;
    end -= start;
    value /= 0.5f;
    if (value < 1.0f) {
        return 0.5f * end * (s + 1.0f) * value * value + end * value * ((s + 1.0f) * value - s);
    }
    value -= 2.0f;
    return 0.5f * end * ((s + 1.0f) * value * value + 2.0f * value * ((s + 1.0f) * value + s));
}

float EasingFunction::EaseInElasticD(float start, float end, float value) {
    // The quarter-period phase makes EaseInElastic an exact mirror of EaseOutElastic between the
    // ends, so the rate can be read at the reversed time.
    return EaseOutElasticD(start, end, 1.0f - value);
}

float EasingFunction::EaseOutElasticD(float start, float end, float value) {
    end -= start;
    // Twice the decay of EaseOutElastic; the factor of 2 is why the next terms use pi and 5 ln 2
    // rather than 2 pi and 10 ln 2.
    const float falloff = Pow2(1.0f - 10.0f * value);
    const float angle = ElasticAngle(value);
    return (end * Pi * falloff * std::cos(angle)) / ElasticPeriod - FiveLn2 * end * falloff * std::sin(angle);
}

// Works on the undoubled time and is not the slope of EaseInOutElastic; callers rely on it as is.
float EasingFunction::EaseInOutElasticD(float start, float end, float value) {
    end -= start;
    // With the time left undoubled, values below 1 take this branch and the second begins at
    // exactly 1.
    if (value < 1.0f) {
        value -= 1.0f;
        const float growth = Pow2(10.0f * value);
        return -FiveLn2 * end * growth * std::sin(2.0f * Pi * (value - 2.0f) / ElasticPeriod) -
               end * Pi * growth * std::cos(ElasticAngle(value)) / ElasticPeriod;
    }
    value -= 1.0f;
    const float growth = Pow2(10.0f * value);
    return end * Pi * std::cos(ElasticAngle(value)) / (ElasticPeriod * growth) -
           FiveLn2 * end * std::sin(ElasticAngle(value)) / growth;
}

namespace {

using Function = EasingFunction::Function;

// Indexed by the numeric value of Ease, so the order here must match the enumeration. If the array
// were longer than its list, the extra entries would be null pointers with no compile error.
constexpr std::array<Function, 32> Curves = {
    &EasingFunction::EaseInQuad,     &EasingFunction::EaseOutQuad,      &EasingFunction::EaseInOutQuad,
    &EasingFunction::EaseInCubic,    &EasingFunction::EaseOutCubic,     &EasingFunction::EaseInOutCubic,
    &EasingFunction::EaseInQuart,    &EasingFunction::EaseOutQuart,     &EasingFunction::EaseInOutQuart,
    &EasingFunction::EaseInQuint,    &EasingFunction::EaseOutQuint,     &EasingFunction::EaseInOutQuint,
    &EasingFunction::EaseInSine,     &EasingFunction::EaseOutSine,      &EasingFunction::EaseInOutSine,
    &EasingFunction::EaseInExpo,     &EasingFunction::EaseOutExpo,      &EasingFunction::EaseInOutExpo,
    &EasingFunction::EaseInCirc,     &EasingFunction::EaseOutCirc,      &EasingFunction::EaseInOutCirc,
    &EasingFunction::Linear,         &EasingFunction::Spring,           &EasingFunction::EaseInBounce,
    &EasingFunction::EaseOutBounce,  &EasingFunction::EaseInOutBounce,  &EasingFunction::EaseInBack,
    &EasingFunction::EaseOutBack,    &EasingFunction::EaseInOutBack,    &EasingFunction::EaseInElastic,
    &EasingFunction::EaseOutElastic, &EasingFunction::EaseInOutElastic,
};

// Entry for entry the derivative of the same slot in Curves; moving one without the other would
// pair a curve with the wrong rate.
constexpr std::array<Function, 32> Derivatives = {
    &EasingFunction::EaseInQuadD,     &EasingFunction::EaseOutQuadD,      &EasingFunction::EaseInOutQuadD,
    &EasingFunction::EaseInCubicD,    &EasingFunction::EaseOutCubicD,     &EasingFunction::EaseInOutCubicD,
    &EasingFunction::EaseInQuartD,    &EasingFunction::EaseOutQuartD,     &EasingFunction::EaseInOutQuartD,
    &EasingFunction::EaseInQuintD,    &EasingFunction::EaseOutQuintD,     &EasingFunction::EaseInOutQuintD,
    &EasingFunction::EaseInSineD,     &EasingFunction::EaseOutSineD,      &EasingFunction::EaseInOutSineD,
    &EasingFunction::EaseInExpoD,     &EasingFunction::EaseOutExpoD,      &EasingFunction::EaseInOutExpoD,
    &EasingFunction::EaseInCircD,     &EasingFunction::EaseOutCircD,      &EasingFunction::EaseInOutCircD,
    &EasingFunction::LinearD,         &EasingFunction::SpringD,           &EasingFunction::EaseInBounceD,
    &EasingFunction::EaseOutBounceD,  &EasingFunction::EaseInOutBounceD,  &EasingFunction::EaseInBackD,
    &EasingFunction::EaseOutBackD,    &EasingFunction::EaseInOutBackD,    &EasingFunction::EaseInElasticD,
    &EasingFunction::EaseOutElasticD, &EasingFunction::EaseInOutElasticD,
};

// Ease has a fixed int type, so a cast from stored data can hold a number with no enumerator. The
// signed check turns -1 or 32 into null before the index is converted to an unsigned type.
Function Lookup(const std::array<Function, 32>& table, EasingFunction::Ease ease) {
    const int index = static_cast<int>(ease);
    if (index < 0 || index >= static_cast<int>(table.size())) {
        return nullptr;
    }
    return table[static_cast<std::size_t>(index)];
}

} // namespace

EasingFunction::Function EasingFunction::GetEasingFunction(Ease easingFunction) {
    return Lookup(Curves, easingFunction);
}

EasingFunction::Function EasingFunction::GetEasingFunctionDerivative(Ease easingFunction) {
    return Lookup(Derivatives, easingFunction);
}

} // namespace PlimsettGame::Utilities
