/*
 * Maps a number linearly from one range to another in single precision. The public overloads
 * convert their arguments and share MapUnclamped, then clamp the result to the output range if
 * asked.
 */
#include "framework/utilities/NumberExtensions.h"

namespace PlimsettGame::Utilities::Extensions {

namespace {
// The smallest positive single-precision value (bit pattern 1).
constexpr float SmallestSpan = 1.4e-45f;

float MapUnclamped(float number, float xMin, float xMax, float yMin, float yMax) {
    const float span = xMax - xMin;
    // A zero or negative span returns early, which also keeps the division below from dividing by
    // zero.
    if (span < SmallestSpan) {
        return number;
    }
    // For 5 from 0..10 to 0..100 this is 5 * 100 / 10 + 0 = 50.
    return (number - xMin) * (yMax - yMin) / span + yMin;
}

// Expects yMin to be no greater than yMax.
template <typename T>
T ClampResult(T result, T yMin, T yMax) {
    if (result < yMin) {
        return yMin;
    }
    if (result > yMax) {
        return yMax;
    }
    return result;
}
} // namespace

float NumberExtensions::Map(float number, float xMin, float xMax, float yMin, float yMax) {
    return MapUnclamped(number, xMin, xMax, yMin, yMax);
}

float NumberExtensions::Remap(float number, float xMin, float xMax, float yMin, float yMax,
                              bool shouldClamp) {
    const float result = MapUnclamped(number, xMin, xMax, yMin, yMax);
    // Clamping also applies to a number passed through unchanged: 7 with input range 3..3 and
    // output range 0..5 gives 5.
    return shouldClamp ? ClampResult(result, yMin, yMax) : result;
}

double NumberExtensions::Remap(double number, double xMin, double xMax, double yMin, double yMax,
                               bool shouldClamp) {
    return static_cast<double>(Remap(static_cast<float>(number), static_cast<float>(xMin),
                                     static_cast<float>(xMax), static_cast<float>(yMin),
                                     static_cast<float>(yMax), shouldClamp));
}

int NumberExtensions::Remap(int number, int xMin, int xMax, int yMin, int yMax, bool shouldClamp) {
    // Truncation follows the offset: 1 from 0..3 to -10..0 maps to about -6.67 and becomes -6.
    const int result = static_cast<int>(MapUnclamped(static_cast<float>(number), static_cast<float>(xMin),
                                                     static_cast<float>(xMax), static_cast<float>(yMin),
                                                     static_cast<float>(yMax)));
    return shouldClamp ? ClampResult(result, yMin, yMax) : result;
}

} // namespace PlimsettGame::Utilities::Extensions
