/*
 * Turns normalised time into progress for each ease shape. Evaluate settles both ends itself and
 * passes only times strictly between 0 and 1 to Shape, whose formulas may therefore be slightly
 * off at the ends. Shape builds the power eases from three shared helpers and the bounce eases
 * from OutBounce; in-out forms join two half-size curves at time 0.5.
 */
#include "engine/tween/Easing.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace engine {

namespace {

// With this value OutBack peaks at about 1.1, a tenth past the end, near time 0.58.
constexpr float BackOvershoot = 1.70158f;
constexpr float InOutBackOvershoot = BackOvershoot * 1.525f;
// Elastic period 0.3 of the duration (0.45 for the in-out form, spread over two halves).
constexpr float ElasticStep = 2.0f * Mathf::PI / 3.0f;
constexpr float InOutElasticStep = 2.0f * Mathf::PI / 4.5f;

// Expects an exponent of at least 1, since the product starts from t itself.
float Power(float t, int exponent) {
    float result = t;
    for (int i = 1; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

float InPower(float t, int exponent) {
    return Power(t, exponent);
}
// InPower turned around both axes: at 0.25 with exponent 2 it gives 1 - 0.5625 = 0.4375.
float OutPower(float t, int exponent) {
    return 1.0f - Power(1.0f - t, exponent);
}
float InOutPower(float t, int exponent) {
    if (t < 0.5f) {
        // The factor makes this half end at 0.5, where the other begins: for exponent 3, 4 * 0.125
        // = 0.5.
        return Power(2.0f, exponent - 1) * Power(t, exponent);
    }
    return 1.0f - Power(-2.0f * t + 2.0f, exponent) * 0.5f;
}

// Rounding can push an argument that should be zero slightly below it, and the square root would
// then be NaN.
float SafeSqrt(float value) {
    return std::sqrt(value > 0.0f ? value : 0.0f);
}

// Four parabolas that meet at height 1. The first reaches it at t = 1 / 2.75 because 7.5625 is
// 2.75 squared; the later ones are shifted to their lowest points, at 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) {
        return n1 * t * t;
    }
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float Shape(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // Gives 2^-10, about 0.001, at time 0 rather than 0; the pinned ends in Evaluate hide that
        // step.
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
        return 1.0f - SafeSqrt(1.0f - t * t);
    case Ease::OutCirc:
        return SafeSqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - SafeSqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (SafeSqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) * 0.5f;
    case Ease::InElastic:
        return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticStep);
    case Ease::OutElastic:
        // The offset of 0.75 puts the sine at -1 for time 0, so the curve starts at 1 - 1 = 0.
        return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticStep) + 1.0f;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * InOutElasticStep)) *
                         0.5f
                   : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * InOutElasticStep) *
                             0.5f +
                         1.0f;
    case Ease::InBack:
        return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        const float u = 2.0f * t;
        if (t < 0.5f) {
            return u * u * ((InOutBackOvershoot + 1.0f) * u - InOutBackOvershoot) * 0.5f;
        }
        // Shifts the second half to run from -1 to 0, so the curve ends at 2 * 0.5 = 1.
        const float v = u - 2.0f;
        return (v * v * ((InOutBackOvershoot + 1.0f) * v + InOutBackOvershoot) + 2.0f) * 0.5f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Both halves give 0.5 at the middle, because OutBounce(0) is 0.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Pinned ends: a tween lands exactly on its end value, whatever the shape's rounding.
    if (!(t > 0.0f)) {
        // The negated test also catches NaN, which a plain t <= 0 would let through to Shape.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Shape(ease, t);
}

} // namespace engine
