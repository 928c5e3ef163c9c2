/*
 * Declares a set of stateless easing curves, their rates of change and a lookup from a number to
 * either. Code that knows its curve calls it directly, while code with a configurable curve keeps
 * an Ease and asks for a Function pointer. Both members of a pair take the same three arguments,
 * so the value and the rate can be fetched with one Ease and called alike.
 */
#pragma once

namespace PlimsettGame::Utilities {

// Penner's easing curves in start/end/value form: value is the normalised time (normally 0 to 1)
// and the result runs from start to end. Each curve has a derivative with the suffix D. All maths
// is single precision so results match the authored tuning exactly.
class EasingFunction {
public:
    // The numbers are written out because they index the two lookup tables in the source file, and
    // stored numbers would change meaning if they moved. A new curve needs the next number, an
    // entry at that position in both tables and a larger table size.
    enum class Ease : int {
        EaseInQuad = 0,
        EaseOutQuad = 1,
        EaseInOutQuad = 2,
        EaseInCubic = 3,
        EaseOutCubic = 4,
        EaseInOutCubic = 5,
        EaseInQuart = 6,
        EaseOutQuart = 7,
        EaseInOutQuart = 8,
        EaseInQuint = 9,
        EaseOutQuint = 10,
        EaseInOutQuint = 11,
        EaseInSine = 12,
        EaseOutSine = 13,
        EaseInOutSine = 14,
        EaseInExpo = 15,
        EaseOutExpo = 16,
        EaseInOutExpo = 17,
        EaseInCirc = 18,
        EaseOutCirc = 19,
        EaseInOutCirc = 20,
        Linear = 21,
        Spring = 22,
        EaseInBounce = 23,
        EaseOutBounce = 24,
        EaseInOutBounce = 25,
        EaseInBack = 26,
        EaseOutBack = 27,
        EaseInOutBack = 28,
        EaseInElastic = 29,
        EaseOutElastic = 30,
        EaseInOutElastic = 31,
    };

    using Function = float (*)(float s, float e, float v);

    // The factor that appears when a power of 2 is differentiated; the rates of the exponential
    // and elastic curves are built on it.
    static constexpr float NATURAL_LOG_OF_2 = 0.6931472f;

    // There is no state to hold, so creating an object is ruled out at compile time.
    EasingFunction() = delete;

    // Linear and Spring clamp value to 0 to 1; the curves after them use it as given.
    static float Linear(float start, float end, float value);
    static float Spring(float start, float end, float value);
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    // The exponential curves miss one or both ends slightly: by 1/1024 of the range, or 1/2048 for
    // the in-out form. A caller that needs the exact end must set it itself.
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    // The circular curves take a square root and return NaN when value is too far out: above 1 for
    // the in form, below 0 for the out form.
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    // For times from 0 to 1 the bounces stay between start and end.
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    // The back curves leave the interval by about a tenth of the range, before the move, after it
    // or both, so the result may need clamping where overshoot is not allowed.
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    // These swing past the interval further than the back curves: EaseOutElastic is at about 1.35
    // of the range at time 0.15.
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);

    // Rates of change. The in-out forms of Quad to Back and Bounce give the slope per unit of the
    // doubled time; LinearD ignores clamping; SpringD and EaseInOutElasticD keep their own formulas.
    static float LinearD(float start, float end, float value);
    // Clamps value as Spring does, so outside 0 to 1 it returns the rate at the nearer end rather
    // than 0.
    static float SpringD(float start, float end, float value);
    static float EaseInQuadD(float start, float end, float value);
    static float EaseOutQuadD(float start, float end, float value);
    static float EaseInOutQuadD(float start, float end, float value);
    static float EaseInCubicD(float start, float end, float value);
    static float EaseOutCubicD(float start, float end, float value);
    static float EaseInOutCubicD(float start, float end, float value);
    static float EaseInQuartD(float start, float end, float value);
    static float EaseOutQuartD(float start, float end, float value);
    static float EaseInOutQuartD(float start, float end, float value);
    static float EaseInQuintD(float start, float end, float value);
    static float EaseOutQuintD(float start, float end, float value);
    static float EaseInOutQuintD(float start, float end, float value);
    static float EaseInSineD(float start, float end, float value);
    static float EaseOutSineD(float start, float end, float value);
    static float EaseInOutSineD(float start, float end, float value);
    static float EaseInExpoD(float start, float end, float value);
    static float EaseOutExpoD(float start, float end, float value);
    static float EaseInOutExpoD(float start, float end, float value);
    // The circular rates are unbounded where the curve is vertical: at time 1 for the in form, 0
    // for the out form and 0.5 for the in-out form.
    static float EaseInCircD(float start, float end, float value);
    static float EaseOutCircD(float start, float end, float value);
    static float EaseInOutCircD(float start, float end, float value);
    static float EaseInBounceD(float start, float end, float value);
    static float EaseOutBounceD(float start, float end, float value);
    static float EaseInOutBounceD(float start, float end, float value);
    static float EaseInBackD(float start, float end, float value);
    static float EaseOutBackD(float start, float end, float value);
    static float EaseInOutBackD(float start, float end, float value);
    // The elastic rates have no special case at 0 or 1, unlike the curves.
    static float EaseInElasticD(float start, float end, float value);
    static float EaseOutElasticD(float start, float end, float value);
    static float EaseInOutElasticD(float start, float end, float value);

    // Null for a value outside the enumeration.
    static Function GetEasingFunction(Ease easingFunction);
    // Gives null under the same condition as GetEasingFunction, so check the pointer before
    // calling through it.
    static Function GetEasingFunctionDerivative(Ease easingFunction);
};

} // namespace PlimsettGame::Utilities
